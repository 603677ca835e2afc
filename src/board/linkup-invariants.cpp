/*
 * Compares the board with its own bookkeeping and describes what doesn't agree, changing nothing.
 * brokenRuleOf judges one cell and stops at the first broken rule, so a cell adds at most one
 * line; checkInvariants then tests the totals that no single cell can show.
 */
#include "board/linkup-engine.h"

#include <algorithm>

namespace quorble {

namespace {

using Motion = LinkUpPiece::Motion;

bool isOnSwapTrip(const LinkUpCell& cell) {
    return cell.piece &&
           (cell.piece->motion() == Motion::swapping || cell.piece->motion() == Motion::swappingBack);
}

} // namespace

std::vector<std::string> LinkUp::checkInvariants() const {
    std::vector<std::string> broken;
    for (const LinkUpCell& cell : board_) {
        if (const char* rule = brokenRuleOf(cell)) {
            broken.push_back("cell (" + std::to_string(cell.index.row) + ", " +
                             std::to_string(cell.index.col) + ") " + rule);
        }
    }
    // Equal totals also catch a travelling piece that no cell awaits, or two bound for one cell,
    // which the check by cell would miss.
    if (std::ssize(travelling_) != std::ranges::count(board_, true, &LinkUpCell::isMoving)) {
        broken.emplace_back("the travelling pieces are not those that the cells wait for");
    }
    if (pendingEffects_ < 0 || (isStateActivatingPowerup() && !hasPendingEffect())) {
        broken.emplace_back("the effects under way are miscounted");
    }
    if (isStateShuffleBoard() && travelling_.empty()) {
        broken.emplace_back("the shuffle moves nothing");
    }
    return broken;
}

const char* LinkUp::brokenRuleOf(const LinkUpCell& cell) const {
    const LinkUpPiece* piece = cell.piece.get();
    if (cell.isDestroying && !hasPendingEffect()) {
        return "is marked, but no effect is under way";
    }
    // Settled before the rules below, because a waiting cell rightly has no piece.
    if (cell.isMoving) {
        const bool isAwaited =
            std::ranges::any_of(travelling_, [&](const auto& other) { return other->index == cell.index; });
        return piece == nullptr && isAwaited ? nullptr : "waits for a piece that is not coming";
    }
    if (piece == nullptr) {
        return cell.isEmpty() && !cell.isSwapping && !cell.belowMatched ? nullptr
                                                                        : "is in use without a piece";
    }
    if (piece->index != cell.index) {
        return "holds the piece of another cell";
    }
    // An empty cell may hold a piece only while that piece drops in. Otherwise the values must
    // agree: a cell of 3 with a piece of 4 is broken.
    if (cell.isEmpty() ? piece->motion() != Motion::dropping : cell.value != piece->value) {
        return "disagrees with its piece";
    }
    if (cell.isSwapping && std::ranges::none_of(board_, isOnSwapTrip)) {
        return "is swapping, but nothing moves";
    }
    // Tests the flag and not the state, which may already have changed in mid-slide. Twins and
    // pieces off centre are allowed until the slide ends.
    if (isSlideUnderWay_) {
        return nullptr;
    }
    if (piece->fakePiece() != nullptr) {
        return "has a stray twin";
    }
    // Position counts only for pieces at rest in play; during a deal they wait at the corner.
    const bool standsStill = isInPlay() && cell.isReady() && piece->motion() == Motion::none;
    return standsStill && piece->getPosition() != centreOf(cell.index) ? "has its piece off centre" : nullptr;
}

} // namespace quorble
