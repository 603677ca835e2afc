/*
 * Turns touches into swaps of neighbouring pieces and follows each swap until it is settled. Here
 * swap sets both pieces moving, swapped counts their arrivals, and judge exchanges them on the
 * board and either sets off the matches or calls sendBack. A pair that was sent back ends in
 * cameHome, which tests its cells once more. Callbacks carry a pair's id instead of a pointer,
 * because pairSwappingList_ grows and shrinks while other pairs are still moving.
 */
#include "game/match3-swap-engine.h"

#include <algorithm>

namespace quorble {

namespace {

// Flags the one direction in which the neighbour lies, so that each check in judge can leave out
// the swap partner's side.
Skip sideOf(BoardIndex cell, BoardIndex neighbour) {
    const BoardIndex step = neighbour - cell;
    return {.up = step == STEP_UP,
            .down = step == STEP_DOWN,
            .left = step == STEP_LEFT,
            .right = step == STEP_RIGHT};
}

} // namespace

SwapEngine::SwapEngine(const Needs& needs, const LinkUp::Needs& boardNeeds)
    : Match3(needs, EngineType::swap), coreEngine_(boardNeeds) {}

void SwapEngine::processTouchesDown(Point point) {
    if (!coreEngine_.isStateReady() || !needs_.geometry.touchArea().contains(point)) {
        return;
    }
    hideHint();
    pauseAutoHint();
    const auto touched = needs_.geometry.cellAt(point);
    if (!touched || !coreEngine_.cell(*touched).isReady() || coreEngine_.cell(*touched).isSelecting) {
        return;
    }
    // Only the cell's selected look goes here. The index is kept, because the test below may still
    // swap that piece with the one just touched.
    if (selectedIndex_) {
        coreEngine_.deselectCellAtIndex(*selectedIndex_);
    }
    if (!isTouchAllowed(point)) {
        return;
    }
    if (selectedIndex_ && canSwap(*selectedIndex_, *touched)) {
        swap(*selectedIndex_, *touched);
        return;
    }
    selectedIndex_ = touched;
    coreEngine_.cell(*touched).select();
    touchJustSelected_ = true;
}

void SwapEngine::processTouchesMove(Point point) {
    const auto touched = needs_.geometry.cellAt(point);
    // A drag sends many moves, but swap clears the selection, so one drag makes one swap.
    if (touched && selectedIndex_ && canSwap(*selectedIndex_, *touched) && isTouchAllowed(point)) {
        swap(*selectedIndex_, *touched);
    }
}

void SwapEngine::processTouchesUp(Point point) {
    if (!coreEngine_.isStateReady()) {
        return;
    }
    resumeAutoHint();
    if (!needs_.geometry.touchArea().contains(point)) {
        return;
    }
    if (selectedIndex_ == needs_.geometry.cellAt(point)) {
        resetTouch(Deselect::yes);
    }
    touchJustSelected_ = false;
}

void SwapEngine::processTouchesTap(Point point, int numTaps) {
    // A single tap counts only while touchJustSelected_ stands, which a finger-up on the board
    // clears; a double tap does not need it.
    if (coreEngine_.isStateReady() && (numTaps == 2 || touchJustSelected_)) {
        fireAt(point);
    }
}

// A special piece that wins the level still starts the delay, which then ends between two boards.
void SwapEngine::showHint() {
    if (coreEngine_.isInPlay()) {
        coreEngine_.findHint();
    }
}

bool SwapEngine::isTouchAllowed(Point point) const {
    return !isShowingFirstTutorial() || needs_.tutorial.isValidTouch(point);
}

bool SwapEngine::canSwap(BoardIndex a, BoardIndex b) const {
    return coreEngine_.isStateReady() && areNeighbours(a, b) && coreEngine_.cell(a).isReady() &&
           coreEngine_.cell(b).isReady();
}

void SwapEngine::swap(BoardIndex a, BoardIndex b) {
    pauseTutorial();
    resetTouch(Deselect::yes);
    const int id = ++lastSwapId_;
    // Listed before the pieces set out, so that swapped can find the pair by its id.
    pairSwappingList_.push_back({id, a, b});
    for (const auto [from, to] : {CellMove{a, b}, CellMove{b, a}}) {
        coreEngine_.cell(from).isSwapping = true;
        coreEngine_.cell(from).piece->swapToIndex(to, [this, id] { swapped(id, Trip::forward); });
    }
}

void SwapEngine::swapped(int id, Trip trip) {
    const auto found = std::ranges::find(pairSwappingList_, id, &SwapPair::id);
    // The first piece to arrive makes the count 1 and leaves; the second makes it 2 and settles
    // the pair.
    if (++found->arrivals < 2) {
        return;
    }
    // Copied because erasing ends the life of the list entry, and erased first because sendBack
    // lists the pair again under the same id.
    const SwapPair pair = *found;
    pairSwappingList_.erase(found);
    if (trip == Trip::forward) {
        judge(pair);
    } else {
        needs_.linkUpAudio.playMatch3WrongMoveSound();
        cameHome({pair.cell1, pair.cell2});
    }
}

void SwapEngine::judge(const SwapPair& pair) {
    coreEngine_.swapPiecesOfCells(pair.cell1, pair.cell2);
    // Both checks run on the exchanged board before either match goes off, so the second does not
    // see the effects of the first.
    const auto first = coreEngine_.checkMatch(pair.cell1, sideOf(pair.cell1, pair.cell2));
    const auto second = coreEngine_.checkMatch(pair.cell2, sideOf(pair.cell2, pair.cell1));
    if (!first && !second) {
        needs_.comboTracker.misHit();
        sendBack(pair);
        return;
    }
    // Cleared only for a good swap. After a miss the flags stay up until cameHome, which keeps
    // them raised for the trip back.
    coreEngine_.cell(pair.cell1).isSwapping = coreEngine_.cell(pair.cell2).isSwapping = false;
    coreEngine_.setOff(first);
    coreEngine_.setOff(second);
}

// The pieces belong to their own cells again at once, so that a save or an effect finds them there.
void SwapEngine::sendBack(const SwapPair& pair) {
    coreEngine_.swapPiecesOfCells(pair.cell1, pair.cell2);
    // The new entry starts with no arrivals, so swapped counts the two pieces afresh on the way
    // back.
    pairSwappingList_.push_back({pair.id, pair.cell1, pair.cell2});
    for (const BoardIndex at : {pair.cell1, pair.cell2}) {
        coreEngine_.cell(at).piece->swapBack([this, id = pair.id] { swapped(id, Trip::back); });
    }
}

// A cascade may have made a match beside the cells while their pieces were away, also one through both of
// them: both are ready before either is looked at, and such a match goes off once.
void SwapEngine::cameHome(const IndexList& cells) {
    for (const BoardIndex at : cells) {
        coreEngine_.cell(at).isSwapping = false;
    }
    std::vector<std::optional<MatchedObject>> matches;
    for (const BoardIndex at : cells) {
        auto match = coreEngine_.checkMatch(at);
        const auto holdsCell = [at](const auto& other) {
            return other && std::ranges::find(other->indexList, at) != other->indexList.end();
        };
        // For cells 12 and 13 in a run of 12, 13 and 14, the first check finds all three. Cell 13
        // is then in that list, so its own match is merged into the entry instead of being added
        // as a second one.
        if (const auto joined = std::ranges::find_if(matches, holdsCell); match && joined != matches.end()) {
            *joined = mergeMatchedObjects(coreEngine_.view(), std::move(*joined), *match);
        } else {
            matches.push_back(std::move(match));
        }
    }
    for (const auto& match : matches) {
        coreEngine_.setOff(match);
    }
    coreEngine_.doubleCheckEngineState();
    continueTutorial();
}

// Called for a cell whose piece is taken out of its swap; a cell in no pair changes nothing. The
// partner goes back alone, and its callback leads straight to cameHome, since the erased pair
// could no longer be found by id.
void SwapEngine::swapInterrupted(BoardIndex index) {
    const auto found = std::ranges::find_if(pairSwappingList_, [index](const SwapPair& pair) {
        return pair.cell1 == index || pair.cell2 == index;
    });
    if (found == pairSwappingList_.end()) {
        return;
    }
    const BoardIndex partner = found->cell1 == index ? found->cell2 : found->cell1;
    pairSwappingList_.erase(found);
    coreEngine_.cell(partner).piece->swapBack([this, partner] { cameHome({partner}); });
}

} // namespace quorble
