/*
 * Plays through the rig's touches, and reads the board only to choose moves and to see when it is
 * ready. possibleMoves lists what the engine type permits, matchingMoves keeps those that the
 * board says would match, and makeMove carries one out. Game time passes only in waitUntilReady,
 * so whatever a move sets off still has to be waited for.
 */
#include "rig/player.h"

#include <array>
#include <cstdlib>

namespace quorble {

namespace {

constexpr int DRAG_STEPS_PER_CELL = 4;
// In the order of GameMode.
constexpr std::array MODE_BUTTONS{"ARCADE-MODE", "ZEN-MODE", "SCORE-PANIC-MODE"};

} // namespace

bool Player::chooseGame(GameMode mode, Start start) {
    if (!rig_.press("PLAY-BUTTON") || !rig_.press(MODE_BUTTONS[mode])) {
        return false;
    }
    return rig_.isOnGameScreen() || rig_.press(start == Start::continueGame ? "CONTINUE" : "NEW-GAME");
}

bool Player::waitUntilReady(Millis limit) {
    // Counts frames instead of reading the clock: Rig::wait returns at once when the runtime is
    // suspended or has exited, and the loop must still end.
    for (int frame = 0; frame * platform::FRAME_TIME < limit && !rig_.board().isBoardReady(); ++frame) {
        rig_.wait(platform::FRAME_TIME);
    }
    return rig_.board().isBoardReady();
}

std::vector<CellMove> Player::possibleMoves() const {
    // A swap reaches only the neighbouring cell; a slide may carry its line up to the line's
    // length less one.
    const int reach = isSliderEngine(engineType_) ? LINE_LENGTH - 1 : 1;
    std::vector<CellMove> moves;
    for (const BoardIndex from : ALL_CELLS) {
        for (const BoardIndex step : {STEP_RIGHT, STEP_DOWN}) {
            // A slide moves its whole line, so it is enough to start each from the line's first cell.
            const bool startsMoves = isSwapEngine(engineType_) || !isValidPieceIndex(from - step);
            for (int cells = 1; startsMoves && cells <= reach && isValidPieceIndex(from + step * cells);
                 ++cells) {
                moves.push_back({from, from + step * cells});
            }
        }
    }
    return moves;
}

std::vector<CellMove> Player::matchingMoves() const {
    std::vector<CellMove> moves = possibleMoves();
    std::erase_if(moves, [this](CellMove move) { return !rig_.board().wouldMatch(move.from, move.to); });
    return moves;
}

void Player::drag(CellMove move) {
    const Point from = rig_.centreOf(move.from);
    const Point way = rig_.centreOf(move.to) - from;
    const BoardIndex cells = move.to - move.from;
    const int steps = DRAG_STEPS_PER_CELL * (std::abs(cells.row) + std::abs(cells.col));
    rig_.touch(platform::TouchPhase::began, from);
    // Counting from 1 to `steps` ends exactly on the target's centre: two cells make eight
    // touches, at 1/8, 2/8 and so on to 8/8 of the way.
    for (int step = 1; step <= steps; ++step) {
        rig_.touch(platform::TouchPhase::moved, from + way * (static_cast<double>(step) / steps));
    }
}

void Player::makeMove(CellMove move) {
    drag(move);
    rig_.touch(platform::TouchPhase::ended, rig_.centreOf(move.to));
}

void Player::doubleTap(BoardIndex cell) {
    rig_.tap(rig_.centreOf(cell));
    rig_.tap(rig_.centreOf(cell));
}

} // namespace quorble
