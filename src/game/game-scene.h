#pragma once

#include "game/match3-engine.h"
#include "platform/scenes.h"

namespace quorble {

// The screen on which a game is played. The game starts when the fade into it has ended.
class GameScene final : public platform::Scene {
public:
    struct Needs {
        GameBoard& gameBoard;
        BackgroundManager& backgroundManager;
        Match3& linkUpEngine;
        LevelManager& levelManager;
        GameData& gameData;
        Navigator& navigator;
        const Vek& vek;
    };

    GameScene(const Needs& needs, GameMode mode, Start start) : needs_(needs), mode_(mode), start_(start) {}

    std::string_view name() const override { return "game-scene"; }
    void create(Group& view) override;
    void didShow() override;
    void touched(const platform::TouchEvent& event) override;
    void tapped(const platform::TapEvent& event) override;

    // Refused during the fade-in and the tutorial.
    void showPause();

private:
    const Needs needs_;
    GameMode mode_;
    Start start_;
    bool isShown_ = false;
};

} // namespace quorble
