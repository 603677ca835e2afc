#pragma once

#include "app/game-mode.h"
#include "board/linkup-constants.h"

namespace quorble {

PieceValue randomColor(Random& random);
bool drawChance(Random& random, int percent);

struct MatchShape {
    // The largest of the match's slot counts.
    int longest = 0;
    // The value of its first slot.
    PieceValue matchedValue = EMPTY_VALUE;
    PieceValue colorValue = EMPTY_VALUE;
};

// The special piece that a match earns by its size; 0 below four cells.
PieceValue getGenNewPieceValue(MatchShape match, GameMode mode, Random& random);

// A sweep that would leave the board at once is turned round.
PieceValue facingTheBoard(PieceValue value, int col);

} // namespace quorble
