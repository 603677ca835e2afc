/*
 * Derives targets, time limits and stone promotions from the level number by fixed formulas,
 * without any state. Levels count from 1, but 0 is also passed before a game's first level.
 */
#include "game/level-tables.h"

#include <algorithm>
#include <array>

namespace quorble {

namespace {

constexpr int LEVELS_PER_PHASE = 10;
// A stone match this long is promoted by two ranks.
constexpr int LONG_MATCH = 4;

struct PhaseRule {
    int baseStones;
    int stonesPerLevelOfPhase;
    int baseTime;
    int timePerLevel;
};

// Row 0 is phase 1. The last row also serves every level above 40.
constexpr std::array<PhaseRule, ARCADE_PHASES> PHASE_RULES{{
    {10, 5, 180, 30},
    {3, 3, 180, 30},
    {2, 2, 180, 60},
    {2, 1, 600, 60},
}};

int zenTimeLimit(int level) {
    return 180 + 5 * std::min(level, 20);
}

} // namespace

int arcadePhaseOfLevel(int level) {
    // Level 10 is in phase 1 and 11 in phase 2; the clamp keeps 45 in phase 4.
    return std::clamp((level - 1) / LEVELS_PER_PHASE + 1, 1, ARCADE_PHASES);
}

int arcadeRequiredStones(int level) {
    const int phasesBefore = arcadePhaseOfLevel(level) - 1;
    const PhaseRule& rule = PHASE_RULES[phasesBefore];
    // Level 12 is the second of phase 2: 3 + 3 * (12 - 10) = 9.
    return rule.baseStones + rule.stonesPerLevelOfPhase * (level - phasesBefore * LEVELS_PER_PHASE);
}

int arcadeTimeLimit(int phase, int level) {
    const PhaseRule& rule = PHASE_RULES[phase - 1];
    // Uses the overall level, so level 12 gets 180 + 30 * 12 = 540.
    return rule.baseTime + rule.timePerLevel * level;
}

PieceValue arcadeStoneOfPhase(int phase) {
    return STONE_GREY_PIECE + phase - 1;
}

PieceValue arcadePromotion(int phase, PieceValue matchedValue, int longest) {
    if (matchedValue <= MAX_PIECES) {
        return STONE_GREY_PIECE;
    }
    const PieceValue highest = arcadeStoneOfPhase(phase);
    if (matchedValue >= highest) {
        return EMPTY_VALUE;
    }
    // Four greys rise two ranks in phase 3, but only one in phase 2.
    return std::min(matchedValue + (longest >= LONG_MATCH ? 2 : 1), highest);
}

int scorePanicTarget(int level) {
    return 900 + 100 * level;
}

int scorePanicTimeLimit(int level) {
    // Level 5 gets 340, level 6 drops to 210, and the cap holds from level 86.
    return level <= 5 ? 240 + 20 * level : std::min(90 + 20 * level, 1800);
}

int timeLimitOfLevel(GameMode mode, int level) {
    if (mode == GAME_MODE_ARCADE) {
        return arcadeTimeLimit(arcadePhaseOfLevel(level), level);
    }
    return mode == GAME_MODE_SCORE_PANIC ? scorePanicTimeLimit(level) : zenTimeLimit(level);
}

} // namespace quorble
