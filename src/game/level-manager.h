#pragma once

#include "game/ambience-managers.h"
#include "game/mode-managers.h"
#include "game/score-managers.h"
#include "game/timer-manager.h"
#include "services/sgs.h"

namespace quorble {

// What the level manager asks of the mode engine.
class LevelListener {
public:
    virtual ~LevelListener() = default;

    virtual void prepareLevelUp() = 0;
    // To be answered with `processGameOver` once the board is idle.
    virtual void timerElapsed() = 0;
    virtual void hideHint() = 0;
    virtual void pauseAutoHint() = 0;
};

// Opens and closes the levels of a game, keeps its score and drives the HUD.
class LevelManager final : private CountdownObserver, private ModeObserver {
public:
    struct Needs {
        TimerManager& timerManager;
        ArcadeManager& arcadeManager;
        ScorePanicManager& scorePanicManager;
        EndlessModeManager& endlessModeManager;
        ScoreManager& scoreManager;
        SlowUpdateManager& slowUpdateManager;
        MusicManager& musicManager;
        BackgroundManager& backgroundManager;
        GameBoard& gameBoard;
        LinkUpAudio& linkUpAudio;
        Sgs& sgs;
        Navigator& navigator;
        VekTimer& vektimer;
    };

    explicit LevelManager(const Needs& needs) : needs_(needs) {}

    // These two set up each new game screen.
    void init(LevelListener& linkUpEngine);
    void setGameMode(GameMode mode);

    GameMode getGameMode() const { return gameMode_; }
    bool isInArcadeMode() const { return gameMode_ == GAME_MODE_ARCADE; }
    bool isInEndlessMode() const { return gameMode_ == GAME_MODE_ENDLESS; }
    bool isInScorePanicMode() const { return gameMode_ == GAME_MODE_SCORE_PANIC; }
    // 0 before a game's first level.
    int getCurrentLevelNo() const { return levelNo_; }
    bool isGameOver() const { return gameOver_; }
    bool isLevelCompleted() const { return levelCompleted_; }

    void newGame();
    void newLevel();
    void retryLevel();
    // The board is ready: the music and the countdown start.
    void startLevel();
    void completeLevel();
    void processGameOver();
    // Nothing that this game had pending runs afterwards.
    void endGame();

    // A completed level is saved as the start of the next one.
    SaveLevelData getSaveLevelData() const;
    void loadLevelData(const SaveLevelData& data);
    // The loaded board has been dealt.
    void continueLevel();

    void pauseLevel();
    // A level that is complete or over stays stopped.
    void resumeLevel();
    void noMoves();
    void doneNoMoves() { resumeLevel(); }
    void freezeLevelTimer(int seconds);
    void unFreezeLevelTimer() override { needs_.gameBoard.unFreezeLevelTimer(); }
    void unFreezeTimer(std::string_view id);

    // The piece count is 0 for the work of a special piece.
    void pointsAwarded(int points, int pieceCount);
    void comboAwarded(int points, int comboCount);
    void progressUpdate(int percent) override;
    void tilesDestroyed(int left, int total);

    void boardFilled();
    void shouldChangeBackground(bool change) { willChangeBackground_ = change; }
    void boardCleared();
    void shakeScreen() { needs_.gameBoard.shake(); }

private:
    void timerTick(std::string_view id, int percentLeft, int secondsLeft) override;
    void timerElapsed(std::string_view id) override;
    void playTimeTicked() override;

    int totalScore() const { return needs_.scoreManager.getScore(); }
    int getTimerLimit() const { return timeLimitOfLevel(gameMode_, levelNo_); }
    int modeProgress() const;
    void after(Millis delay, Callback callback);
    void resetTarget();
    void openLevel();
    void showTarget();
    void initCountdown();
    void reportLevelPlayed();
    void updatePlayTime();
    void showLevelTimeUp();
    void submitScore();
    const std::string& getLeaderboardId() const;

    const Needs needs_;
    LevelListener* linkUpEngine_ = nullptr;
    GameMode gameMode_ = GAME_MODE_ARCADE;
    int levelNo_ = 0;
    bool gameOver_ = false;
    bool levelCompleted_ = false;
    // A loaded game's time, until the next countdown takes it.
    int remainingTime_ = 0;
    bool willChangeBackground_ = false;
    Lifetime game_;
};

} // namespace quorble
