#pragma once

#include "game/game-board.h"
#include "game/saved-game.h"

namespace quorble {

constexpr int SCORE_PER_PIECE = 10;
constexpr int SCORE_PER_COMBO = 20;

// The match points of the current level.
class PointsManager {
public:
    void init(int level, int pointsPerPiece);
    // Adds the points for so many pieces, and answers them.
    int trackPoints(int pieceCount);
    int calcPoints(int pieceCount) const { return pieceCount * pointsPerPiece_; }

    int getProgress() const;
    int getRequiredPoints() const { return requiredPoints_; }
    int getLevelPoints() const { return levelPoints_; }

    SavePointData getSavePointData() const { return {levelPoints_}; }
    void loadData(SavePointData data) { levelPoints_ = data.levelPoints; }

private:
    int pointsPerPiece_ = SCORE_PER_PIECE;
    int requiredPoints_ = 0;
    int levelPoints_ = 0;
};

// The game's total score.
class ScoreManager {
public:
    void init() { score_ = 0; }
    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    void updateScore(int points) { score_ += points; }

private:
    int score_ = 0;
};

// The combo rises with every match and falls with every move that makes none.
class ComboTracker {
public:
    explicit ComboTracker(GameBoard& gameBoard) : gameBoard_(gameBoard) {}

    void init() { numCombo_ = misHitCount_ = maxCombo_ = 0; }
    void trackCombo();
    void misHit();
    void reset();

    int calculatePoints(int pointsPerStep) const { return numCombo_ * pointsPerStep; }
    int getComboCount() const { return numCombo_; }
    int getMaxComboCount() const { return maxCombo_; }

private:
    void decreaseCombo(int steps);

    GameBoard& gameBoard_;
    int numCombo_ = 0;
    // Since the last match.
    int misHitCount_ = 0;
    int maxCombo_ = 0;
};

// The two ends of a rolling score. The score on screen changes at once, so nothing reads them.
struct SlowUpdateManager {
    void reset() { loadEffectScore(0); }
    void loadEffectScore(int score) { effectScore = desScore = score; }

    int effectScore = 0;
    int desScore = 0;
};

} // namespace quorble
