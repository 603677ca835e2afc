/*
 * Computes ordered lists of cells for dealing, board blasts and quarter turns, as plain index
 * arithmetic that touches no pieces. Straight runs from appendRun are joined into shells, rings
 * and edges. The order within each list matters as much as its cells.
 */
#include "board/board-patterns.h"

#include <algorithm>

namespace quorble {

namespace {

void appendRun(IndexList& cells, BoardIndex first, BoardIndex step, int count) {
    for (int i = 0; i < count; ++i) {
        cells.push_back(first + step * i);
    }
}

// Clockwise from its top-left corner; ring 0 is the outermost.
void appendRing(IndexList& cells, int ring) {
    // Each side stops one cell short of its far corner, which opens the next side, so no cell is
    // listed twice. With LAST_ROW 7, ring 0 has 4 * 7 = 28 cells.
    const int last = LAST_ROW - ring;
    const int side = last - ring;
    appendRun(cells, {ring, ring}, STEP_RIGHT, side);
    appendRun(cells, {ring, last}, STEP_DOWN, side);
    appendRun(cells, {last, last}, STEP_LEFT, side);
    appendRun(cells, {last, ring}, STEP_UP, side);
}

// The L-shaped band of cells `shell` steps away from the top-left corner.
IndexList dealShell(int shell) {
    IndexList cells;
    appendRun(cells, {0, shell}, STEP_DOWN, shell);
    appendRun(cells, {shell, shell}, STEP_LEFT, shell + 1);
    // Turning every other shell round joins the ends: shell 2 finishes at (0,2), shell 1 runs from
    // (0,1) to (1,0), and shell 0 is the corner itself.
    if (shell % 2 == 0) {
        std::ranges::reverse(cells);
    }
    return cells;
}

} // namespace

IndexList dealPath(BoardIndex corner) {
    IndexList path;
    for (int shell = LAST_ROW; shell >= 0; --shell) {
        for (const BoardIndex at : dealShell(shell)) {
            path.push_back(
                {corner.row == 0 ? at.row : LAST_ROW - at.row, corner.col == 0 ? at.col : LAST_COL - at.col});
        }
    }
    return path;
}

IndexList boardBlastPattern(PieceValue blast) {
    IndexList cells;
    if (blast == BOARD_BLAST_1_PIECE_VALUE) {
        appendRun(cells, {BOARD_ROWS / 2 - 1, 0}, STEP_RIGHT, BOARD_COLS);
        appendRun(cells, {BOARD_ROWS / 2, LAST_COL}, STEP_LEFT, BOARD_COLS);
        return cells;
    }
    // Any value but the first blast's gets the outer ring; only the third adds the ring inside it.
    appendRing(cells, 0);
    if (blast == BOARD_BLAST_3_PIECE_VALUE) {
        appendRing(cells, 1);
    }
    return cells;
}

RotatedSquare::RotatedSquare(BoardIndex piece, int side)
    : topLeft{piece.row < BOARD_ROWS / 2 ? 0 : BOARD_ROWS - side,
              piece.col < BOARD_COLS / 2 ? 0 : BOARD_COLS - side},
      length(side) {}

BoardIndex RotatedSquare::destinationOf(BoardIndex index) const {
    // In a square of length 4, inner cell (0,1) goes to (1, 4 - 1 - 0) = (1,3): the top row
    // becomes the right column.
    const BoardIndex inside = index - topLeft;
    return topLeft + BoardIndex{inside.col, length - 1 - inside.row};
}

std::vector<CellMove> RotatedSquare::moves() const {
    std::vector<CellMove> result;
    for (int first = 0; first < length / 2; ++first) {
        const int last = length - 1 - first;
        for (int i = first; i < last; ++i) {
            const int mirrored = last - (i - first);
            // Four cells trade places in a cycle. Each after the first moves into the cell listed
            // just before it, while the first goes to the last one's cell, still occupied at that
            // point, so moving them one by one means holding a piece aside.
            for (const BoardIndex inside :
                 {BoardIndex{mirrored, first}, {last, mirrored}, {i, last}, {first, i}}) {
                result.push_back({topLeft + inside, destinationOf(topLeft + inside)});
            }
        }
    }
    return result;
}

IndexList RotatedSquare::innerColumn() const {
    IndexList cells;
    appendRun(cells, {topLeft.row, topLeft.col == 0 ? length - 1 : topLeft.col}, STEP_DOWN, length);
    return cells;
}

IndexList RotatedSquare::innerRow() const {
    IndexList cells;
    appendRun(cells, {topLeft.row == 0 ? length - 1 : topLeft.row, topLeft.col}, STEP_RIGHT, length);
    return cells;
}

} // namespace quorble
