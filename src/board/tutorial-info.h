#pragma once

#include "board/board-index.h"

#include <vector>

namespace quorble {

// What the tutorial needs to know about the fixed board that it is taught on.
struct TutorialInfo {
    // Where the moves of steps 1 and 2 start and end.
    BoardIndex index1;
    BoardIndex desIndex1;
    BoardIndex index2;
    BoardIndex desIndex2;
    // For each step, the cells that it leaves uncovered. Step 3's is added during play.
    std::vector<IndexList> indices;
};

// The colours of a fixed board, from one letter a cell: Yellow, Light blue, Green, Red, Blue, Pink, Orange.
constexpr Grid<PieceValue> colorLayout(const std::array<std::string_view, BOARD_ROWS>& rows) {
    constexpr std::string_view letters = "YLGRBPO";
    Grid<PieceValue> layout;
    for (const BoardIndex at : ALL_CELLS) {
        layout[at] = static_cast<PieceValue>(letters.find(rows[at.row][at.col])) + 1;
    }
    return layout;
}

} // namespace quorble
