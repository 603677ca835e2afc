#pragma once

#include "board/board-index.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace quorble {

inline void PrintTo(BoardIndex index, std::ostream* out) {
    *out << "(" << index.row << ", " << index.col << ")";
}

// The top left of a board, a letter for each cell:
//   1 to 7 colours       a to d stones       _ empty            # a busy cell of colour 1
//   B bomb               W wildcard          M destroys colour 1                 C cross
//   L R sweeps           H V row, column     F freeze           S seeker         G larger bomb
//   N nuke               X Y Z blasts        O rotate
// Any other letter, and all that is left out, is a ground of colours 4 to 7 that holds no match and no move.
using Picture = std::vector<std::string_view>;

inline char letterAt(const Picture& picture, BoardIndex at) {
    const bool isDrawn = at.row < std::ssize(picture) && at.col < std::ssize(picture[at.row]);
    return isDrawn ? picture[at.row][at.col] : '.';
}

inline PieceValue valueAt(const Picture& picture, BoardIndex at) {
    const char letter = letterAt(picture, at);
    for (const auto& [letters, first] : {std::pair<std::string_view, int>{"_1234567", 0},
                                         {"#", 1},
                                         {"abcd", 11},
                                         {"BWMCLRHVFSGNXYZO", 101}}) {
        if (const auto found = letters.find(letter); found != std::string_view::npos) {
            return first + static_cast<int>(found);
        }
    }
    return 4 + at.row % 2 * 2 + at.col % 2;
}

inline BoardView viewOf(const Picture& picture) {
    BoardView view;
    for (const BoardIndex at : ALL_CELLS) {
        view[at] = {valueAt(picture, at), letterAt(picture, at) != '_' && letterAt(picture, at) != '#'};
    }
    return view;
}

template <class Predicate>
IndexList cellsWhere(Predicate holds) {
    IndexList cells;
    for (const BoardIndex at : ALL_CELLS) {
        if (holds(at)) {
            cells.push_back(at);
        }
    }
    return cells;
}

// The cells that are not drawn as a dot.
inline IndexList drawnCells(const Picture& picture) {
    return cellsWhere([&](BoardIndex at) { return letterAt(picture, at) != '.'; });
}

} // namespace quorble
