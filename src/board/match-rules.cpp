/*
 * Finds the runs that pass through one cell and turns them into match objects. findMatch scans an
 * arm in each direction that is not skipped, then joinArms pairs up with down and left with right,
 * and flags the arms that belong to a run. checkMatch gathers the flagged arms into a list of
 * cells with counts, and mergeMatchedObjects folds one such result into another. A wildcard origin
 * is the hard case, since each arm may then commit to a colour of its own.
 */
#include "board/match-rules.h"

#include <algorithm>

namespace quorble {

namespace {

constexpr PieceValue WILDCARD = MULTI_COLOR_PIECE_VALUE;

// A ready empty cell passes this test. scanArm still stops there, because joinsAs answers 0 for
// it.
bool takesPartInRuns(CellView cell) {
    return cell.isReady && (cell.value <= MAX_DESTROYABLE_VAL || cell.value == WILDCARD);
}

// The value that a cell counts as in a run from `origin`; 0 when it cannot join one.
PieceValue joinsAs(PieceValue cell, PieceValue origin) {
    if (cell == origin || cell == WILDCARD) {
        return origin;
    }
    return origin == WILDCARD ? cell : EMPTY_VALUE;
}

// From a wildcard origin, a wildcard followed by colours 3, 3, 5 gives three cells and lock 3: the
// wildcard commits to nothing, and 5 breaks the run. From a coloured origin, wildcards count as
// that colour, so the first cell already sets the lock.
ScanArm scanArm(const BoardView& board, BoardIndex origin, BoardIndex step, bool isSkipped) {
    ScanArm arm;
    for (BoardIndex at = origin + step; !isSkipped && isValidPieceIndex(at) && takesPartInRuns(board[at]);
         at = at + step) {
        const PieceValue value = joinsAs(board[at].value, board[origin].value);
        // Only a colour breaks a run: a stone carries on that of a wildcard, and takes it over.
        const bool breaksRun = isColor(value) && arm.lock != EMPTY_VALUE && value != arm.lock;
        if (value == EMPTY_VALUE || breaksRun) {
            break;
        }
        arm.cells.push_back(at);
        if (value != WILDCARD) {
            arm.lock = value;
        }
    }
    return arm;
}

// Wildcards right beside a wildcard origin also serve the run on its other side.
bool borrowWildcards(const BoardView& board, const ScanArm& lender, ScanArm& borrower, int needed) {
    const auto first = lender.cells.begin();
    const auto last =
        std::ranges::find_if(lender.cells, [&](BoardIndex at) { return board[at].value != WILDCARD; });
    if (first == last || borrower.length() + (last - first) < needed) {
        return false;
    }
    // The lender keeps these cells as well, so they stand in both arms afterwards.
    borrower.cells.insert(borrower.cells.end(), std::make_reverse_iterator(last),
                          std::make_reverse_iterator(first));
    borrower.isInRun = true;
    return true;
}

// Decides which of two opposite arms belong to a run, and answers the run's cells besides the origin.
int joinArms(const BoardView& board, PieceValue origin, ScanArm& before, ScanArm& after, int needed) {
    const int both = before.length() + after.length();
    // With equal locks the two arms and the origin make one run. The total is returned even when
    // it is too short, so isInRun, not the count, tells whether there is a run.
    if (before.lock == after.lock) {
        before.isInRun = after.isInRun = both >= needed;
        return both;
    }
    int count = 0;
    // With different locks, an arm has to be long enough without the other.
    for (ScanArm* arm : {&before, &after}) {
        if (arm->length() >= needed) {
            arm->isInRun = true;
            count = arm->length();
        }
    }
    if (before.cells.empty() || after.cells.empty()) {
        return count;
    }
    if (both >= needed && (before.lock == EMPTY_VALUE || after.lock == EMPTY_VALUE)) {
        before.isInRun = after.isInRun = true;
        count = both;
    }
    if (origin != WILDCARD) {
        return count;
    }
    // Say needed is 2, before holds a wildcard and then colour 3, and after holds only colour 5.
    // After borrows the wildcard and forms a run of three with the origin, while before keeps its
    // own run.
    if (borrowWildcards(board, before, after, needed)) {
        return after.length();
    }
    return !after.isInRun && borrowWildcards(board, after, before, needed) ? before.length() : count;
}

// Each colour is counted in the slot of the first direction that holds it, with the origin once in each.
void countByColor(const MatchScan& scan, MatchedObject& match) {
    // If up and right each hold 3, 3 and left holds 5, 5, the two arms of colour 3 share slot 0
    // and colour 5 takes slot 2. The counts are 4 and 2, then 5 and 3 once the origin is added.
    const std::array arms{&scan.up, &scan.down, &scan.left, &scan.right};
    for (int own = 0; own < MATCH_SLOTS; ++own) {
        const ScanArm& arm = *arms[own];
        if (!arm.isInRun || arm.lock == EMPTY_VALUE) {
            continue;
        }
        const auto slot = std::ranges::find(arms, arm.lock, &ScanArm::lock) - arms.begin();
        match.directionCount[slot] += arm.length();
        if (slot == own) {
            match.directionVal[slot] = arm.lock;
        }
    }
    for (int& count : match.directionCount) {
        count += count > 0 ? 1 : 0;
    }
}

// A slot that already has the value is preferred to a free one, and both are sought from the last
// slot backwards. When the slots are all taken by other values, the cell stays uncounted.
void countMergedCell(MatchedObject& match, PieceValue value) {
    for (const PieceValue wanted : {value, EMPTY_VALUE}) {
        for (int slot = MATCH_SLOTS - 1; slot >= 0; --slot) {
            if (match.directionVal[slot] == wanted) {
                match.directionCount[slot] = wanted == value ? match.directionCount[slot] + 1 : 1;
                match.directionVal[slot] = value;
                return;
            }
        }
    }
}

} // namespace

int MatchedObject::longest() const {
    return std::ranges::max(directionCount);
}

std::optional<MatchScan> findMatch(const BoardView& board, BoardIndex origin, int minLength, Skip skip) {
    if (board[origin].value == EMPTY_VALUE) {
        return std::nullopt;
    }
    MatchScan scan{
        .value = board[origin].value,
        .left = scanArm(board, origin, STEP_LEFT, skip.left),
        .right = scanArm(board, origin, STEP_RIGHT, skip.right),
        .up = scanArm(board, origin, STEP_UP, skip.up),
        .down = scanArm(board, origin, STEP_DOWN, skip.down),
    };
    // minLength includes the origin but the arms do not, hence the minus one.
    scan.vCount = joinArms(board, scan.value, scan.up, scan.down, minLength - 1);
    scan.hCount = joinArms(board, scan.value, scan.left, scan.right, minLength - 1);
    if (scan.left.isInRun || scan.right.isInRun || scan.up.isInRun || scan.down.isInRun) {
        return scan;
    }
    return std::nullopt;
}

std::optional<MatchedObject> checkMatch(const BoardView& board, BoardIndex origin, int matchMin, Skip skip) {
    const auto scan = findMatch(board, origin, matchMin, skip);
    if (!scan) {
        return std::nullopt;
    }
    MatchedObject match{
        .index = origin,
        .indexList = {origin},
        .colorValue = scan->value,
        .multiMatchedValues = scan->value == WILDCARD,
    };
    // For a wildcard origin, the last flagged arm in this order sets colorValue: a left run of 5
    // with an up run of 3 gives 3.
    for (const ScanArm* arm : {&scan->left, &scan->right, &scan->up, &scan->down}) {
        if (arm->isInRun) {
            match.indexList.insert(match.indexList.end(), arm->cells.rbegin(), arm->cells.rend());
            match.colorValue = match.multiMatchedValues ? arm->lock : scan->value;
        }
    }
    if (match.multiMatchedValues) {
        countByColor(*scan, match);
    } else {
        // Runs of three in a row and in a column share the origin, so they count 1 + 2 + 2 = 5.
        match.directionCount[0] = static_cast<int>(match.indexList.size());
        match.directionVal[0] = scan->value;
    }
    return match;
}

MatchedObject mergeMatchedObjects(const BoardView& board, std::optional<MatchedObject> first,
                                  const MatchedObject& second) {
    const IndexList added(second.indexList.rbegin(), second.indexList.rend());
    if (!first) {
        return {second.index, added, second.colorValue, second.directionCount, second.directionVal};
    }
    // This copy is taken before the loop, so a wildcard that stands twice in the second match is
    // added and counted twice, unless the first match already had it.
    const IndexList known = first->indexList;
    for (const BoardIndex at : added) {
        if (std::ranges::find(known, at) == known.end()) {
            first->indexList.push_back(at);
            countMergedCell(*first, board[at].value);
        }
    }
    return std::move(*first);
}

} // namespace quorble
