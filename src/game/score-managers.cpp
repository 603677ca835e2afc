/*
 * Keeps the level's match points and the combo. Points are measured against a target that rises
 * with the level. The combo climbs by one per match and drops on misses, with the board told of
 * each drop that leaves it above zero.
 */
#include "game/score-managers.h"

#include "common/utils.h"

#include <algorithm>

namespace quorble {

namespace {

constexpr int FIRST_LEVEL_POINTS = 1000;
constexpr int POINTS_PER_FURTHER_LEVEL = 200;

constexpr int MIN_COMBO = 2;
constexpr int MAX_COMBO = 30;
constexpr int FIRST_MISS_COST = 1;
constexpr int FURTHER_MISS_COST = 5;

} // namespace

void PointsManager::init(int level, int pointsPerPiece) {
    pointsPerPiece_ = pointsPerPiece;
    levelPoints_ = 0;
    // Level 1 needs 1000 points, level 4 needs 1000 + 200 * 3 = 1600.
    requiredPoints_ = FIRST_LEVEL_POINTS + POINTS_PER_FURTHER_LEVEL * (level - 1);
}

int PointsManager::trackPoints(int pieceCount) {
    const int points = calcPoints(pieceCount);
    levelPoints_ += points;
    return points;
}

int PointsManager::getProgress() const {
    return utils::percentOf(levelPoints_, requiredPoints_);
}

void ComboTracker::trackCombo() {
    numCombo_ = std::min(numCombo_ + 1, MAX_COMBO);
    misHitCount_ = 0;
}

void ComboTracker::misHit() {
    // From a combo of 10, misses in a row lead to 9, then 4, then -1, which resets it to 0 and
    // hides it.
    decreaseCombo(++misHitCount_ == 1 ? FIRST_MISS_COST : FURTHER_MISS_COST);
    if (numCombo_ < MIN_COMBO) {
        reset();
        misHitCount_ = 0;
        gameBoard_.hideCombo();
    }
}

void ComboTracker::decreaseCombo(int steps) {
    numCombo_ -= steps;
    if (numCombo_ > 0) {
        gameBoard_.showCombo(numCombo_, ComboChange::decreased);
    }
}

void ComboTracker::reset() {
    maxCombo_ = std::max(maxCombo_, numCombo_);
    numCombo_ = 0;
}

} // namespace quorble
