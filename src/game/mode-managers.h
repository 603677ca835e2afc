#pragma once

#include "app/app.h"
#include "app/game-save.h"
#include "game/game-board.h"
#include "game/level-tables.h"
#include "game/navigator.h"

#include <string>

namespace quorble {

class ModeObserver {
public:
    virtual ~ModeObserver() = default;

    virtual void progressUpdate(int percent) = 0;
    // Another second of Zen play has passed.
    virtual void playTimeTicked() = 0;
};

// Arcade: matches promote pieces into stones, and each level asks for a number of its phase's stone.
class ArcadeManager {
public:
    ArcadeManager(const App& app, PlayerState& state, GameData& gameData, GameBoard& gameBoard,
                  Navigator& navigator);

    void init(ModeObserver& observer);
    // The phase stays.
    void reset() { requiredStones_ = stonesCount_ = 0; }
    // Sets the phase too.
    void setRequiredStonesForLevel(int level);

    int phase() const { return phase_; }
    int getRequiredStones() const { return requiredStones_; }
    int getStonesCount() const { return stonesCount_; }
    void setStonesCount(int count) { stonesCount_ = count; }
    void addStoneCount(int count) { stonesCount_ += count; }
    int getProgress() const;
    int getTimeLimitForLevel(int level) const { return arcadeTimeLimit(phase_, level); }
    // The stones still needed.
    int getDisplayStonesCount() const;
    std::string getDisplayIcon() const;

    PieceValue getGenStonesValue(PieceValue matchedValue, int longest) const;
    // Answers whether these stones complete the level.
    bool reportStonesDestroyed(PieceValue stone, int count);

    // Pauses the game for the phase's introduction, unless it has been shown before: then it answers false.
    bool showDialogMessage(Callback onClosed);

private:
    const App& app_;
    PlayerState& state_;
    GameData& gameData_;
    GameBoard& gameBoard_;
    Navigator& navigator_;
    ModeObserver* observer_ = nullptr;
    int phase_ = 1;
    int requiredStones_ = 0;
    int stonesCount_ = 0;
};

// Score panic: each level asks for a number of match points.
class ScorePanicManager {
public:
    void reset() { attackScore_ = score_ = 0; }
    // Points scored since the last level was completed stay, and count for this one.
    void setAttackScoreForLevel(int level) { attackScore_ = scorePanicTarget(level); }

    int getAttackScore() const { return attackScore_; }
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    void addScore(int points) { score_ += points; }
    int getProgress() const;
    int getTimeLimitForLevel(int level) const { return scorePanicTimeLimit(level); }
    // The points still needed.
    int getDisplayScorePanic() const;

private:
    int attackScore_ = 0;
    int score_ = 0;
};

// Zen: counts the seconds of play.
class EndlessModeManager {
public:
    explicit EndlessModeManager(VekTimer& vektimer) : vektimer_(vektimer) {}

    void init(ModeObserver& observer);
    void reset() { elapseTime_ = 0; }
    // The next second is counted a whole second from now.
    void start();
    void pause() { vektimer_.cancel(tick_); }

    bool isPaused() const { return !tick_.isPending(); }
    int getElapseTime() const { return elapseTime_; }
    void setElapseTime(int seconds) { elapseTime_ = seconds; }

private:
    VekTimer& vektimer_;
    ModeObserver* observer_ = nullptr;
    int elapseTime_ = 0;
    Task tick_;
    Lifetime lifetime_;
};

} // namespace quorble
