/*
 * Applies findSwapMove and findMatch to the exchange of two neighbours, and passes the two cells
 * of a hint to utils_ as centre points.
 */
#include "board/linkup-swap-engine.h"

#include "board/move-search.h"

#include <utility>

namespace quorble {

namespace {

// The indices in initBoardForTutorial depend on these letters, so change both together. Moving the
// P at {1,3} down to {2,3} puts five Ps in row 2, and exchanging {3,2} with {3,3} puts three Bs in
// column 2.
constexpr Grid<PieceValue> TUTORIAL_LAYOUT = colorLayout({
    "LYLROYPR",
    "ROLPORRL",
    "OPPBPPOO",
    "LORBRRLL",
    "OYBOLBOR",
    "RYBLYPOO",
    "OPPOYRYR",
    "PORLBPOR",
});

} // namespace

bool LinkUpSwap::hasMove(const BoardView& board, const IndexList& /*locked*/) const {
    return findSwapMove(board, matchMin_, SwapSearch::availableMove).has_value();
}

// The exchange is made on a copy. Both ends are tested, because either piece may complete a run
// where it lands.
bool LinkUpSwap::wouldMatch(BoardIndex from, BoardIndex to) const {
    BoardView board = view();
    std::swap(board[from], board[to]);
    return findMatch(board, from, matchMin_) || findMatch(board, to, matchMin_);
}

bool LinkUpSwap::findHint() {
    const auto move = areHintsOn() ? findSwapMove(view(), matchMin_, SwapSearch::hint) : std::nullopt;
    if (move) {
        showHint(move->from, move->to);
    }
    return move.has_value();
}

void LinkUpSwap::showHint(BoardIndex from, BoardIndex to) {
    utils_.createHintEffect(*layers_.group, centreOf(from), centreOf(to));
}

void LinkUpSwap::hideHint() {
    utils_.hideHintEffect();
}

TutorialInfo LinkUpSwap::initBoardForTutorial() {
    layOut(TUTORIAL_LAYOUT);
    return {
        .index1 = {1, 3},
        .desIndex1 = {2, 3},
        .index2 = {3, 2},
        .desIndex2 = {3, 3},
        .indices = {{{1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, {{3, 2}, {4, 2}, {5, 2}, {3, 3}}},
    };
}

} // namespace quorble
