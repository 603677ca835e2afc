/*
 * Keeps the board's state and decides when a level-up, a game over or a shuffle may go ahead. The
 * prepare methods only record what is wanted; doubleCheckEngineState acts on it once isIdle finds
 * each cell ready and no effect pending. A request made on a busy board therefore waits until
 * something calls that check again. init has to run before any of this, since it supplies the
 * delegate and the layers.
 */
#include "board/linkup-engine.h"

#include <algorithm>
#include <utility>

namespace quorble {

LinkUp::LinkUp(const Needs& needs, EngineType engineType)
    : utils_(needs.utils),
      vektimer_(needs.vektimer),
      random_(needs.random),
      effectGenerator_(needs.effectGenerator),
      linkUpAudio_(needs.linkUpAudio),
      scheduler_(needs.scheduler),
      console_(needs.console),
      scheme_(schemeConstants(engineType)) {
    // Each cell learns its own position here; view and the fill code rely on it to find their way
    // back from a cell to its index.
    for (const BoardIndex at : ALL_CELLS) {
        board_[at].index = at;
    }
}

void LinkUp::init(const BoardLayers& layers, int matchMin, BoardDelegate& delegate) {
    layers_ = layers;
    matchMin_ = matchMin;
    delegate_ = &delegate;
    missiles_ = layers.effectsGroup->add<Group>();
    // Comes last, so that the reset works on the new missile group and not on that of an earlier
    // screen.
    resetBoard();
}

void LinkUp::resetBoard() {
    state_ = LINKUP_STATE_INIT;
    // Callbacks scheduled through `after` hang on this lifetime, so a delayed deal can't start on
    // a board that has been emptied.
    pending_.renew();
    // The game screen may be gone already.
    if (missiles_) {
        missiles_->removeChildren();
    }
    travelling_.clear();
    spawningSpecialPiecesList_.clear();
    pendingEffects_ = 0;
    noMovesCount_ = shufflesSinceTurn_ = 0;
    isShuffleWaiting_ = isGameOverWaiting_ = isSlideUnderWay_ = false;
    for (LinkUpCell& cell : board_) {
        cell.reset();
    }
}

bool LinkUp::isIdle() const {
    return !hasPendingEffect() && std::ranges::all_of(board_, &LinkUpCell::isReady);
}

void LinkUp::prepareLevelUp() {
    // A level-up that was already reported must not go back to waiting, or it would be reported
    // twice.
    if (!isStateLevelUp()) {
        state_ = LINKUP_STATE_PRE_LEVEL_UP;
    }
}

void LinkUp::prepareGameOver() {
    // Only the move into this state raises the flag. Once the game over has been reported and the
    // flag cleared, a repeated call gives false || false, so there is no second report.
    isGameOverWaiting_ = isGameOverWaiting_ || !isStatePreGameOver();
    state_ = LINKUP_STATE_PRE_GAME_OVER;
}

void LinkUp::prepareShuffleBoard() {
    shuffleVerdict_.cancel();
    // The state alone doesn't start a shuffle: doubleCheckEngineState also wants this flag, which
    // has to be raised anew.
    isShuffleWaiting_ = false;
    state_ = LINKUP_STATE_PRE_SHUFFLE_BOARD;
}

void LinkUp::doubleCheckEngineState() {
    if (!isIdle()) {
        return;
    }
    if (isStatePreLevelUp()) {
        // Set before the delegate is told, so a prepareLevelUp made from within that call does
        // nothing.
        state_ = LINKUP_STATE_LEVEL_UP;
        delegate_->readyForLevelUp();
    } else if (isStatePreGameOver() && std::exchange(isGameOverWaiting_, false)) {
        delegate_->readyForGameOver();
    } else if (state_ == LINKUP_STATE_PRE_SHUFFLE_BOARD && isShuffleWaiting_) {
        shuffleBoard();
    } else if (isStateReady() && checkAvailableMoves()) {
        shufflesSinceTurn_ = 0;
    } else if (isStateReady()) {
        delegate_->dimBackground();
        delegate_->noVailableMoves();
    }
}

BoardView LinkUp::view() const {
    BoardView result;
    for (const LinkUpCell& cell : board_) {
        result[cell.index] = {cell.value, cell.isReady()};
    }
    return result;
}

IndexList LinkUp::lockedPieces() const {
    IndexList locked;
    const auto note = [&locked](const std::unique_ptr<LinkUpPiece>& piece) {
        if (piece && piece->isLocked()) {
            locked.push_back(piece->index);
        }
    };
    std::ranges::for_each(board_, note, &LinkUpCell::piece);
    std::ranges::for_each(travelling_, note);
    return locked;
}

std::optional<BoardIndex> LinkUp::getPowerupIndexForTutorial() const {
    const auto* const found = std::ranges::find_if(board_, isSpecial, &LinkUpCell::value);
    return found == board_.end() ? std::nullopt : std::optional(found->index);
}

bool LinkUp::swapPiecesOfCells(BoardIndex a, BoardIndex b) {
    // Checked before anything moves, so a refused swap leaves both cells as they were.
    if (!board_[a].piece || !board_[b].piece) {
        return false;
    }
    auto first = std::move(board_[a].piece);
    board_[a].place(std::move(board_[b].piece));
    board_[b].place(std::move(first));
    return true;
}

Task LinkUp::after(Millis delay, Callback callback) {
    return vektimer_.performWithDelay(pending_, delay, std::move(callback));
}

} // namespace quorble
