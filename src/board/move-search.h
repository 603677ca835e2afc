#pragma once

#include "board/board-index.h"

#include <array>
#include <optional>

namespace quorble {

struct SwapMove {
    BoardIndex from;
    BoardIndex to;

    friend bool operator==(SwapMove, SwapMove) = default;
};

// The hint is the more generous of the two about special pieces around a gap.
enum class SwapSearch { availableMove, hint };

// The first swap found, from the bottom row up.
std::optional<SwapMove> findSwapMove(const BoardView& board, int matchMin, SwapSearch search);

constexpr double HINT_ARROW_DIRECT_DEGREE_LEFT = 90;
constexpr double HINT_ARROW_DIRECT_DEGREE_RIGHT = 270;
constexpr double HINT_ARROW_DIRECT_DEGREE_UP = 180;
constexpr double HINT_ARROW_DIRECT_DEGREE_DOWN = 0;

struct SlideMove {
    BoardIndex index;
    BoardIndex desIndex;
    Axis direction = Axis::horizontal;
    // In cells, never across the board's edge.
    int distance = 0;
    double directArrow = 0;
};

// Whether one of the locked cells stands in the row or column through `index`.
bool isLineLocked(const IndexList& locked, BoardIndex index, Axis axis);
// Whether a piece of this value would complete a run in the target's row, or in its column.
bool isHadHorizontalMatched(const BoardView& board, PieceValue value, BoardIndex target);
bool isHadVerticalMatched(const BoardView& board, PieceValue value, BoardIndex target);
// The first slide, not the shortest, that brings this cell's piece into a run across the slid line.
std::optional<SlideMove> checkHint(const BoardView& board, const IndexList& locked, BoardIndex index);
// The shortest of all cells' slides.
std::optional<SlideMove> findSlideMove(const BoardView& board, const IndexList& locked);

} // namespace quorble
