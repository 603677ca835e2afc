/*
 * Searches a board for a move that would make a run, either by exchanging neighbours or by sliding
 * a piece along its row or column. findSwapMove visits the ready cells and on each tries to
 * lengthen a pair with extendPair, then to close a gap with fillGap. findSlideMove gets at most
 * one move per cell from checkHint and keeps the shortest of these. Both only read the board, and
 * answer nullopt when they find nothing.
 */
#include "board/move-search.h"

#include "board/match-rules.h"

#include <algorithm>
#include <cstdlib>

namespace quorble {

namespace {

// checkHint refuses slides of this distance: with a LINE_LENGTH of 8, going from row 0 to row 7 is
// 7 steps and is left out.
constexpr int END_TO_END = LINE_LENGTH - 1;

// The bounds are tested before the board is read, so callers may pass cells beyond the edge.
bool holds(const BoardView& board, BoardIndex at, PieceValue value) {
    return isValidPieceIndex(at) && (board[at].value == value || board[at].value == MULTI_COLOR_PIECE_VALUE);
}

// The step at right angles to `step` that leads down or to the right.
BoardIndex across(BoardIndex step) {
    return step.row == 0 ? STEP_DOWN : STEP_RIGHT;
}

// Looks for a run one shorter than matchMin. freeEnd is two steps from the origin, which suits a
// matchMin of 3: for a pair at {4,2} and {4,3} it is {4,4}, and the missing piece is sought at
// {3,4}, {5,4} and {4,5}.
std::optional<SwapMove> extendPair(const BoardView& board, BoardIndex origin, int matchMin) {
    const auto scan = findMatch(board, origin, matchMin - 1);
    if (!scan) {
        return std::nullopt;
    }
    for (const auto& [arm, step] : {std::pair{&scan->left, STEP_LEFT}, std::pair{&scan->right, STEP_RIGHT},
                                    std::pair{&scan->up, STEP_UP}, std::pair{&scan->down, STEP_DOWN}}) {
        const BoardIndex freeEnd = origin + step * 2;
        for (const BoardIndex candidate : {freeEnd - across(step), freeEnd + across(step), freeEnd + step}) {
            // When freeEnd is off the board, so are its three candidates, and the bounds test in
            // holds covers both.
            if (arm->isInRun && holds(board, candidate, arm->lock)) {
                return SwapMove{candidate, freeEnd};
            }
        }
    }
    return std::nullopt;
}

// A hint also accepts one wildcard with two equal pieces; availableMove wants three equal ones.
bool fillsGap(PieceValue a, PieceValue b, PieceValue c, SwapSearch search) {
    if (search == SwapSearch::availableMove) {
        return a == b && b == c && a < MAX_DESTROYABLE_VAL;
    }
    constexpr PieceValue wild = MULTI_COLOR_PIECE_VALUE;
    return (a == b && (c == a || c == wild)) || (a == c && b == wild) || (b == c && a == wild);
}

// The piece ahead moves in between the two at the sides. For gap {4,4} and a step to the right,
// {3,4}, {4,5} and {5,4} have to fit, and exchanging {4,4} with {4,5} makes a column of three,
// whatever matchMin is.
std::optional<SwapMove> fillGap(const BoardView& board, BoardIndex gap, SwapSearch search) {
    for (const BoardIndex step : {STEP_RIGHT, STEP_DOWN, STEP_LEFT, STEP_UP}) {
        const std::array cells{gap - across(step), gap + step, gap + across(step)};
        if (std::ranges::all_of(cells, isValidPieceIndex) &&
            fillsGap(board[cells[0]].value, board[cells[1]].value, board[cells[2]].value, search)) {
            return SwapMove{gap, gap + step};
        }
    }
    return std::nullopt;
}

// The landing piece may be the middle or either end of a run of three. A wildcard that is itself
// being moved completes nothing here.
bool completesRun(const BoardView& board, PieceValue value, BoardIndex target, BoardIndex step) {
    const auto pairHolds = [&](int a, int b) {
        return holds(board, target + step * a, value) && holds(board, target + step * b, value);
    };
    return value <= MAX_DESTROYABLE_VAL && (pairHolds(-1, 1) || pairHolds(-2, -1) || pairHolds(1, 2));
}

SlideMove columnSlide(BoardIndex index, int row) {
    return {index,
            {row, index.col},
            Axis::vertical,
            std::abs(index.row - row),
            index.row > row ? HINT_ARROW_DIRECT_DEGREE_UP : HINT_ARROW_DIRECT_DEGREE_DOWN};
}

SlideMove rowSlide(BoardIndex index, int col) {
    return {index,
            {index.row, col},
            Axis::horizontal,
            std::abs(index.col - col),
            index.col > col ? HINT_ARROW_DIRECT_DEGREE_LEFT : HINT_ARROW_DIRECT_DEGREE_RIGHT};
}

} // namespace

std::optional<SwapMove> findSwapMove(const BoardView& board, int matchMin, SwapSearch search) {
    for (int row = LAST_ROW; row >= 0; --row) {
        for (const BoardIndex at : lineThrough({row, 0}, Axis::horizontal)) {
            // findMatch accepts an origin that is not ready, so readiness is checked here.
            if (!board[at].isReady) {
                continue;
            }
            if (const auto move = extendPair(board, at, matchMin)) {
                return move;
            }
            if (const auto move = fillGap(board, at, search)) {
                return move;
            }
        }
    }
    return std::nullopt;
}

bool isLineLocked(const IndexList& locked, BoardIndex index, Axis axis) {
    return std::ranges::any_of(locked, [&](BoardIndex at) { return shareLine(at, index, axis); });
}

bool isHadHorizontalMatched(const BoardView& board, PieceValue value, BoardIndex target) {
    return completesRun(board, value, target, STEP_RIGHT);
}

bool isHadVerticalMatched(const BoardView& board, PieceValue value, BoardIndex target) {
    return completesRun(board, value, target, STEP_DOWN);
}

// Only runs at right angles to the slide are tested. Targets go up from 0, column before row, and
// the first fit is returned even if a shorter one follows. The piece's own cell is tried too, at
// distance 0, and fits only where a run already stands.
std::optional<SlideMove> checkHint(const BoardView& board, const IndexList& locked, BoardIndex index) {
    const PieceValue value = board[index].value;
    const bool isColumnFree = !isLineLocked(locked, index, Axis::vertical);
    const bool isRowFree = !isLineLocked(locked, index, Axis::horizontal);
    for (int target = 0; target < LINE_LENGTH; ++target) {
        const SlideMove column = columnSlide(index, target);
        if (isColumnFree && column.distance < END_TO_END &&
            isHadHorizontalMatched(board, value, column.desIndex)) {
            return column;
        }
        const SlideMove row = rowSlide(index, target);
        if (isRowFree && row.distance < END_TO_END && isHadVerticalMatched(board, value, row.desIndex)) {
            return row;
        }
    }
    return std::nullopt;
}

std::optional<SlideMove> findSlideMove(const BoardView& board, const IndexList& locked) {
    std::optional<SlideMove> best;
    for (const BoardIndex at : ALL_CELLS) {
        const auto move = checkHint(board, locked, at);
        // On equal distances the earlier cell keeps its place.
        if (move && (!best || move->distance < best->distance)) {
            best = move;
        }
    }
    return best;
}

} // namespace quorble
