/*
 * Picks moves by looking at the engine's board and plays them as made-up finger events on SDL's
 * queue. Nothing here changes the board itself: the game reacts only when the queue is read, after
 * these methods have returned. Every touch goes through send, which turns a cell into a position
 * in the window. The count of moves made also decides when a special piece is tried instead of a
 * swap.
 */
#include "board-player.h"

#include "platform/sdl/projection.h"

#include <algorithm>

namespace quorble::bench {

namespace {

constexpr int MOVES_PER_SPECIAL = 6;

bool holdsSpecial(const SaveBoardData& pieces, BoardIndex at) {
    return isSpecial(pieces[at].value.value_or(EMPTY_VALUE));
}

} // namespace

void BoardPlayer::move() {
    const LinkUp& board = game_.linkUpEngine->board();
    // True at counts 5, 11, 17 and so on. The count is tested first because fireSpecial already
    // sends the taps. Without a special piece the turn falls through to a swap.
    if (moves_ % MOVES_PER_SPECIAL == MOVES_PER_SPECIAL - 1 && fireSpecial()) {
        ++moves_;
        return;
    }
    for (const BoardIndex from : ALL_CELLS) {
        // Right and down are enough, since a pair to the left or above was tried from its other
        // cell. The index is checked first because a neighbour of an edge cell may be off the
        // board.
        for (const BoardIndex to : {from + STEP_RIGHT, from + STEP_DOWN}) {
            if (isValidPieceIndex(to) && board.wouldMatch(from, to)) {
                send(SDL_FINGERDOWN, from);
                send(SDL_FINGERMOTION, to);
                send(SDL_FINGERUP, to);
                ++moves_;
                return;
            }
        }
    }
}

bool BoardPlayer::fireSpecial() {
    const SaveBoardData pieces = game_.linkUpEngine->board().getSaveBoardData();
    const auto* special =
        std::ranges::find_if(ALL_CELLS, [&](BoardIndex at) { return holdsSpecial(pieces, at); });
    if (special == ALL_CELLS.end()) {
        return false;
    }
    doubleTap(*special);
    return true;
}

// The taps are only queued, so all of them are chosen from the same reading of the board. They do
// not count as moves.
void BoardPlayer::fireAllSpecials() const {
    const SaveBoardData pieces = game_.linkUpEngine->board().getSaveBoardData();
    for (const BoardIndex at : ALL_CELLS) {
        if (holdsSpecial(pieces, at)) {
            doubleTap(at);
        }
    }
}

void BoardPlayer::doubleTap(BoardIndex cell) const {
    for (const SDL_EventType type : {SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERDOWN, SDL_FINGERUP}) {
        send(type, cell);
    }
}

void BoardPlayer::send(SDL_EventType type, BoardIndex cell) const {
    const Size screen = runtime_.viewport().screenPixels;
    const Point pixel = platform::Projection(runtime_.viewport(), screen)
                            .toOutput(game_.vek.centerPos(game_.geometry.getPiecePos(cell)));
    // SDL wants finger positions as fractions of the window: pixel 320 of 1280 is 0.25. The
    // finger's id is left at zero, so down, motion and up belong to one finger. SDL copies the
    // event, so a local one will do.
    SDL_Event event{.tfinger = {.type = type,
                                .x = static_cast<float>(pixel.x / screen.width),
                                .y = static_cast<float>(pixel.y / screen.height)}};
    SDL_PushEvent(&event);
}

} // namespace quorble::bench
