#pragma once

#include "board/linkup-constants.h"

#include <array>
#include <vector>

namespace quorble {

// A cell of the board, counted from 0 with row 0 at the top; also a step between two cells.
struct BoardIndex {
    int row = 0;
    int col = 0;

    friend constexpr BoardIndex operator+(BoardIndex a, BoardIndex b) {
        return {a.row + b.row, a.col + b.col};
    }
    friend constexpr BoardIndex operator-(BoardIndex a, BoardIndex b) {
        return {a.row - b.row, a.col - b.col};
    }
    friend constexpr BoardIndex operator*(BoardIndex a, int times) { return {a.row * times, a.col * times}; }
    friend constexpr bool operator==(BoardIndex, BoardIndex) = default;
};
using IndexList = std::vector<BoardIndex>;

constexpr BoardIndex STEP_UP{-1, 0};
constexpr BoardIndex STEP_DOWN{1, 0};
constexpr BoardIndex STEP_LEFT{0, -1};
constexpr BoardIndex STEP_RIGHT{0, 1};

constexpr int BOARD_CELLS = BOARD_ROWS * BOARD_COLS;
constexpr int LAST_ROW = BOARD_ROWS - 1;
constexpr int LAST_COL = BOARD_COLS - 1;

constexpr bool isValidPieceIndex(BoardIndex index) {
    return index.row >= 0 && index.row < BOARD_ROWS && index.col >= 0 && index.col < BOARD_COLS;
}

constexpr bool areNeighbours(BoardIndex a, BoardIndex b) {
    const BoardIndex step = b - a;
    return step.row * step.row + step.col * step.col == 1;
}

// Row by row from the top left.
constexpr std::array<BoardIndex, BOARD_CELLS> ALL_CELLS = [] {
    std::array<BoardIndex, BOARD_CELLS> cells;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        cells[i] = {i / BOARD_COLS, i % BOARD_COLS};
    }
    return cells;
}();

enum class Axis { horizontal, vertical };

static_assert(BOARD_ROWS == BOARD_COLS, "rows and columns are both lines");
constexpr int LINE_LENGTH = BOARD_COLS;
using Line = std::array<BoardIndex, LINE_LENGTH>;

// The row (from the left) or the column (from the top) through a cell.
constexpr Line lineThrough(BoardIndex index, Axis axis) {
    Line line;
    for (int i = 0; i < LINE_LENGTH; ++i) {
        line[i] = axis == Axis::horizontal ? BoardIndex{index.row, i} : BoardIndex{i, index.col};
    }
    return line;
}

constexpr bool shareLine(BoardIndex a, BoardIndex b, Axis axis) {
    return axis == Axis::horizontal ? a.row == b.row : a.col == b.col;
}

// One T for each cell. Iteration runs in the order of ALL_CELLS.
template <class T>
struct Grid {
    std::array<T, BOARD_CELLS> items{};

    constexpr T& operator[](BoardIndex index) { return items[offset(index)]; }
    constexpr const T& operator[](BoardIndex index) const { return items[offset(index)]; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    friend bool operator==(const Grid&, const Grid&) = default;

private:
    static constexpr int offset(BoardIndex index) { return index.row * BOARD_COLS + index.col; }
};

// The board as the rules see it: plain data, without pieces or motion.
struct CellView {
    PieceValue value = EMPTY_VALUE;
    bool isReady = false;
};
using BoardView = Grid<CellView>;

} // namespace quorble
