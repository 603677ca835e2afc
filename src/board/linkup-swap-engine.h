#pragma once

#include "board/linkup-engine.h"

namespace quorble {

// The board on which the player exchanges two neighbouring pieces.
class LinkUpSwap final : public LinkUp {
public:
    explicit LinkUpSwap(const Needs& needs) : LinkUp(needs, EngineType::swap) {}

    bool wouldMatch(BoardIndex from, BoardIndex to) const override;

    // Shows the first move found, unless hints are off, and answers whether it did.
    bool findHint();
    void showHint(BoardIndex from, BoardIndex to);
    void hideHint() override;

private:
    bool hasMove(const BoardView& board, const IndexList& locked) const override;
    TutorialInfo initBoardForTutorial() override;
};

} // namespace quorble
