#pragma once

#include "main/game.h"
#include "platform/runtime.h"

#include <SDL.h>

namespace quorble::bench {

// Plays the board of a game in a window with fingers, through SDL's queue of events as a player's touches.
class BoardPlayer {
public:
    BoardPlayer(Game& game, platform::Runtime& runtime) : game_(game), runtime_(runtime) {}

    // Swaps the first pair that makes a match, or every so often sets off a special piece instead. Does
    // nothing while nothing matches.
    void move();
    // Double-taps the first special piece on the board; false when there is none.
    bool fireSpecial();
    // Double-taps every special piece on the board, all in one frame.
    void fireAllSpecials() const;
    void send(SDL_EventType type, BoardIndex cell) const;

    int moves() const { return moves_; }

private:
    void doubleTap(BoardIndex cell) const;

    Game& game_;
    platform::Runtime& runtime_;
    int moves_ = 0;
};

} // namespace quorble::bench
