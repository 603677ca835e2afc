#pragma once

#include "board/board-index.h"

#include <vector>

namespace quorble {

// The serpentine along which a board is dealt: all cells, ending at the corner that deals them.
IndexList dealPath(BoardIndex corner);

// The cells that a board blast burns down, in order.
IndexList boardBlastPattern(PieceValue blast);

struct CellMove {
    BoardIndex from;
    BoardIndex to;
};

// The square that a rotate piece turns: the piece's quarter of the board, grown towards the middle.
struct RotatedSquare {
    RotatedSquare(BoardIndex piece, int side);

    // A quarter turn clockwise, ring by ring. The centre of an odd square stays, and is left out.
    std::vector<CellMove> moves() const;
    BoardIndex destinationOf(BoardIndex index) const;
    // The square's column, and its row, that face the rest of the board.
    IndexList innerColumn() const;
    IndexList innerRow() const;

    BoardIndex topLeft;
    int length;
};

} // namespace quorble
