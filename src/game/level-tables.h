#pragma once

#include "app/game-mode.h"
#include "board/linkup-constants.h"

// What each level of each mode asks for. Times are seconds.
namespace quorble {

constexpr int ARCADE_PHASES = 4;
// A Zen level lasts this much play.
constexpr int ZEN_LEVEL_TIME = 300;

// From 1 to ARCADE_PHASES.
int arcadePhaseOfLevel(int level);
int arcadeRequiredStones(int level);
int arcadeTimeLimit(int phase, int level);
// The stone that counts in a phase.
PieceValue arcadeStoneOfPhase(int phase);
// The stone that a match leaves, or 0.
PieceValue arcadePromotion(int phase, PieceValue matchedValue, int longest);

int scorePanicTarget(int level);
int scorePanicTimeLimit(int level);

// In Zen this is the length of a countdown that is never shown and ends nothing.
int timeLimitOfLevel(GameMode mode, int level);

} // namespace quorble
