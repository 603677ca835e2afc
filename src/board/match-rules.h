#pragma once

#include "board/board-index.h"

#include <array>
#include <optional>

namespace quorble {

// The directions that a scan leaves out.
struct Skip {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// What a scan found in one direction.
struct ScanArm {
    // Nearest to the origin first. They stay here even when they form no run.
    IndexList cells;
    // The value that the direction has committed to; 0 after wildcards alone.
    PieceValue lock = EMPTY_VALUE;
    bool isInRun = false;

    int length() const { return static_cast<int>(cells.size()); }
};

struct MatchScan {
    PieceValue value = EMPTY_VALUE;
    ScanArm left;
    ScanArm right;
    ScanArm up;
    ScanArm down;
    // Without the origin.
    int hCount = 0;
    int vCount = 0;
};

// A match through a multi-colour piece may hold a colour in each direction, so it is counted in slots.
constexpr int MATCH_SLOTS = 4;
using SlotCounts = std::array<int, MATCH_SLOTS>;

struct MatchedObject {
    BoardIndex index;
    // The origin first. A wildcard that serves two runs stands here twice.
    IndexList indexList;
    PieceValue colorValue = EMPTY_VALUE;
    SlotCounts directionCount{};
    std::array<PieceValue, MATCH_SLOTS> directionVal{};
    bool multiMatchedValues = false;

    int longest() const;
};

// The runs of at least `minLength` cells through the origin, which itself need not be ready.
std::optional<MatchScan> findMatch(const BoardView& board, BoardIndex origin, int minLength, Skip skip = {});
std::optional<MatchedObject> checkMatch(const BoardView& board, BoardIndex origin, int matchMin,
                                        Skip skip = {});
// Joins two matches that are to go off as one. The result keeps the first one's origin and colour.
MatchedObject mergeMatchedObjects(const BoardView& board, std::optional<MatchedObject> first,
                                  const MatchedObject& second);

} // namespace quorble
