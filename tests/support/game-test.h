#pragma once

#include "game/level-tables.h"
#include "game/saved-game.h"
#include "rig/player.h"
#include "support/board-pictures.h"
#include "support/source-folders.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quorble {

inline void PrintTo(EngineType type, std::ostream* out) {
    *out << (isSwapEngine(type) ? "swap" : "slider");
}

} // namespace quorble

namespace quorble::test {

using Strings = std::vector<std::string>;

inline platform::DeviceFacts defaultDevice() {
    return platform::deviceProfile(platform::deviceProfileNames().front()).value();
}

// A saved game, as a test wants to find it.
struct SaveOptions {
    GameMode mode = GAME_MODE_ARCADE;
    int level = 1;
    int score = 0;
    // 0 stands for the level's full time.
    int remainingTime = 0;
    // Stones collected, seconds played or points towards the target.
    int progress = 0;
    Picture board{};
};

// One installation of the app on an empty documents folder. Files are to be written before `launch`.
class GameHarness {
public:
    explicit GameHarness(EngineType type, const platform::DeviceFacts& device = defaultDevice()) {
        options.engineType = type;
        options.device = device;
        options.seed = 1;
        options.resourceFolder = assetFolder();
        options.dataFolder = folder.path();
    }

    // ---- the documents folder

    void writeFile(const std::string& name, const Json& record) const { folder.write(name, record.dump()); }
    // Null when there is no such file. What a running app has saved may only arrive when it quits.
    Json readFile(const std::string& name) const {
        std::ifstream file(folder.path() / name);
        return file ? Json::parse(file) : Json();
    }
    static std::string saveFileOf(GameMode mode) { return std::to_string(mode) + "game-data.vrd"; }

    // The state of a player who has seen the tutorial, and the dialogs of that many arcade phases.
    void writeSeenState(int phases = ARCADE_PHASES) const {
        PlayerState state;
        state.setFlag(StateFlag::showedTutorial, true);
        for (int phase = 1; phase <= phases; ++phase) {
            state.setShowedArcadeDialog(phase);
        }
        writeFile("state-data.vrd", state.record());
    }

    static Json recordOf(const SaveOptions& save) {
        SaveBoardData cells;
        for (const BoardIndex at : ALL_CELLS) {
            const PieceValue value = valueAt(save.board, at);
            cells[at] = {value, letterAt(save.board, at) == 'M' ? 1 : EMPTY_VALUE};
        }
        const SaveLevelData level{false,     save.level,   save.score, save.remainingTime,
                                  save.mode, save.progress};
        return {{"levelData", toJson(level)},
                {"pointData", toJson(SavePointData{})},
                {"boardData", toJson(cells)}};
    }
    void writeSave(const SaveOptions& save) const { writeFile(saveFileOf(save.mode), recordOf(save)); }

    // ---- running

    // Starts the app at its splash screen. One that still runs is killed first, without an exit event.
    void launch() {
        kill();
        rig_ = std::make_unique<Rig>(options, log_);
        player_ = std::make_unique<Player>(*rig_, options.engineType);
    }
    void kill() {
        player_.reset();
        rig_.reset();
    }
    void quit() {
        rig().runtime.systemEvent(platform::SystemEvent::exit);
        kill();
    }
    void launchToMenu() {
        launch();
        EXPECT_TRUE(waitUntil([this] { return rig().scene() == "menu"; }));
        wait(100);
    }
    // From the menu until the frame in which the board has been dealt.
    void enterGame(GameMode mode, Start start = Start::newGame) {
        ASSERT_TRUE(player().chooseGame(mode, start));
        ASSERT_TRUE(waitUntil([this] { return rig().isOnGameScreen() && board().isInPlay(); }));
    }
    // Launches into a new game, for a player who has seen the tutorial and the dialogs.
    void playNew(GameMode mode) {
        writeSeenState();
        launchToMenu();
        enterGame(mode);
    }
    // Launches into this saved game, for the same player.
    void playSaved(const SaveOptions& save) {
        kill();
        writeSeenState();
        writeSave(save);
        launchToMenu();
        enterGame(save.mode, Start::continueGame);
    }

    void wait(Millis time) { rig().wait(time); }
    // Frame by frame; answers whether the condition came to hold within the time.
    bool waitUntil(const std::function<bool()>& holds, Millis limit = 30'000) {
        for (int frame = 0; frame * platform::FRAME_TIME < limit && !holds(); ++frame) {
            wait(platform::FRAME_TIME);
        }
        return holds();
    }

    // ---- looking

    Rig& rig() { return *rig_; }
    Player& player() { return *player_; }
    Game& game() { return rig_->game; }
    const LinkUp& board() { return rig_->board(); }

    Strings texts() { return rig().runtime.census().texts; }
    Strings frames() {
        Strings names;
        for (const auto& image : rig().runtime.census().images) {
            names.push_back(image.frameName);
        }
        return names;
    }
    bool showsFrame(std::string_view frame) { return rig().findFrame(frame).has_value(); }
    // Whether any visible text holds these words.
    bool showsText(std::string_view words) {
        return std::ranges::any_of(texts(), [&](const auto& text) { return text.find(words) != text.npos; });
    }
    // These three answer what is new since they were last called.
    Strings takeSounds() { return rig().audio.takeStarted(); }
    Strings takeServiceCalls() { return game().clients.takeCalls(); }
    std::string takeLog() { return std::exchange(log_, std::ostringstream()).str(); }

    TempFolder folder;
    // For the next launch.
    LaunchOptions options;

private:
    std::ostringstream log_;
    std::unique_ptr<Rig> rig_;
    std::unique_ptr<Player> player_;
};

// For TEST_P. Derive a suite from it and follow that with QUORBLE_IN_BOTH_SCHEMES(Suite).
class GameTest : public testing::TestWithParam<EngineType>, public GameHarness {
protected:
    GameTest() : GameHarness(GetParam()) {}
};

#define QUORBLE_IN_BOTH_SCHEMES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Schemes, Suite, testing::Values(EngineType::swap, EngineType::slider),          \
                             testing::PrintToStringParamName())

} // namespace quorble::test
