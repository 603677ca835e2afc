#pragma once

#include "board/linkup-swap-engine.h"
#include "game/match3-engine.h"

#include <vector>

namespace quorble {

// The swap controls: drag a piece onto a neighbour. Several swaps may be under way at once, also during a
// cascade.
class SwapEngine final : public Match3 {
public:
    SwapEngine(const Needs& needs, const LinkUp::Needs& boardNeeds);

    void processTouchesTap(Point point, int numTaps) override;

private:
    // Both cells stay flagged as swapping for as long as their pair exists.
    struct SwapPair {
        int id = 0;
        BoardIndex cell1;
        BoardIndex cell2;
        int arrivals = 0;
    };
    enum class Trip { forward, back };

    LinkUp& coreEngine() override { return coreEngine_; }
    const LinkUp& coreEngine() const override { return coreEngine_; }
    void processTouchesDown(Point point) override;
    void processTouchesMove(Point point) override;
    void processTouchesUp(Point point) override;
    void showHint() override;
    void forgetMoves() override { pairSwappingList_.clear(); }
    bool allowCreateLockedPieceInLevel(int, int, int) const override { return false; }
    void swapInterrupted(BoardIndex index) override;

    bool isTouchAllowed(Point point) const;
    bool canSwap(BoardIndex a, BoardIndex b) const;
    void swap(BoardIndex a, BoardIndex b);
    void swapped(int id, Trip trip);
    void judge(const SwapPair& pair);
    void sendBack(const SwapPair& pair);
    void cameHome(const IndexList& cells);

    LinkUpSwap coreEngine_;
    std::vector<SwapPair> pairSwappingList_;
    int lastSwapId_ = 0;
    // From the touch that selected a cell until the next finger-up on the board.
    bool touchJustSelected_ = false;
};

} // namespace quorble
