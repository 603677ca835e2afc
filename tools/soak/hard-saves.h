#pragma once

#include "game/saved-game.h"
#include "soak/dice.h"

namespace quorble::soak {

// A valid saved game in a spot that play would take hours to reach: with seconds left, at the edge of its
// level, high enough for locked pieces, crowded with special pieces and stones, or without a move.
SavedGame drawHardSave(GameMode mode, Dice& dice);

} // namespace quorble::soak
