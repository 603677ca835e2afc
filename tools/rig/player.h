#pragma once

#include "rig/rig.h"

#include <vector>

namespace quorble {

// Plays on a rig by touch alone, in whichever scheme the rig runs.
class Player {
public:
    Player(Rig& rig, EngineType engineType) : rig_(rig), engineType_(engineType) {}

    // From the menu to the start of the fade into the game screen. False when a button was not there.
    bool chooseGame(GameMode mode, Start start);
    // Answers whether the board became ready for a move within the time.
    bool waitUntilReady(Millis limit = 30'000);

    // Every move of the scheme, whether it would match or not.
    std::vector<CellMove> possibleMoves() const;
    std::vector<CellMove> matchingMoves() const;
    // Puts the finger down on one cell and takes it to the other, in small steps that take no time.
    void drag(CellMove move);
    // The same, and lifts the finger.
    void makeMove(CellMove move);
    void doubleTap(BoardIndex cell);

private:
    Rig& rig_;
    EngineType engineType_;
};

} // namespace quorble
