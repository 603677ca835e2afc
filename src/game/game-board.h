#pragma once

#include "app/game-mode.h"
#include "board/build-constants.h"
#include "board/linkup-engine.h"
#include "game/clock.h"
#include "game/progress-meter.h"
#include "vek/vek-utils.h"

#include <array>
#include <string>
#include <string_view>

namespace quorble {

enum class Announcement { getReady, levelUp, noMoves, newGems };
enum class ComboChange { increased, decreased };

// All that the game screen shows around the pieces: the board, the HUD column and the banners. While there is
// no game screen, every operation does nothing.
class GameBoard {
public:
    struct Needs {
        const BoardGeometry& geometry;
        const GameFonts& fonts;
        const Vek& vek;
        Datablock& datablock;
        EffectGenerator& effectGenerator;
        LinkUpAudio& linkUpAudio;
        Graphics& graphics;
        Scheduler& scheduler;
        VekTimer& vektimer;
        // Not the game's own source: a shake draws on every frame, and frames are no part of the game.
        Random& displayRandom;
    };

    explicit GameBoard(const Needs& needs);

    // Everything lives in `view`, and goes with it.
    BoardLayers create(Group& view, Callback onPausePressed);
    void setGameMode(GameMode mode);

    void showScore(int score);
    void showLevel(int level);
    // The stones or points still needed.
    void updateAttackScore(int value);
    void updateAttackScoreIcon(std::string_view frame);
    void createTimeText();
    void updateTimeText(std::string text);
    void showCombo(int count, ComboChange change);
    void hideCombo();
    void showMatchedMessage(int pieceCount);

    void showProgressMeter(bool show);
    void progressUpdate(double percent) { progressMeter_.update(percent); }
    void flashProgressMeter(Color color) { progressMeter_.flashMeter(color); }
    void showProgressSliderWhenReachedTarget(bool show) { progressMeter_.showSliderWhenReachedTarget = show; }

    void timerUpdate(int elapsed, int limit);
    void showClock(bool visible);
    void rewindClock();
    void freezeLevelTimer();
    void unFreezeLevelTimer();

    void showAnnoucement(Announcement announcement);
    void shake();
    void changeColor(Color color);
    void resetColor() { changeColor(WHITE_COLOR); }

    // Holds every tween and every game timer. The music and the particles go on.
    void pauseGame();
    void resumeGame();

private:
    void createBoard(Callback onPausePressed);
    void createAttackScorePanel();
    Image& addHudImage(std::string_view frame, double y);
    Text& addHudText(std::string text, double y, const Font& font, Color color);
    Point hudPosition(double y) const;
    void showAttention(Point where, Color color);
    void offsetLayers(int reach);

    const Needs needs_;
    ProgressMeter progressMeter_;
    GameMode mode_ = GAME_MODE_ARCADE;

    Handle<Group> boardGroup_;
    Handle<Group> gameGroup_;
    Handle<Group> effectsGroup_;
    Handle<Image> board_;
    Handle<Image> modeTitle_;
    Handle<Text> scoreText_;
    Handle<Text> levelText_;
    Handle<Image> attackScorePanel_;
    Handle<Image> attackScoreIcon_;
    Handle<Text> attackScoreText_;
    Handle<Image> timeBg_;
    Handle<Text> timeText_;
    Handle<Image> comboBar_;
    Handle<Text> comboText_;
    Handle<Clock> clock_;
    Handle<Sprite> freezeEffect_;
    Task shake_;
};

} // namespace quorble
