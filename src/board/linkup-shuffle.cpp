#include "board/linkup-engine.h"

#include "common/utils.h"
#include "platform/random.h"

#include <algorithm>
#include <utility>

namespace quorble {

namespace {

constexpr Millis SHUFFLE_VERDICT_DELAY = 100;
// After so many fruitless shuffles, a player who has a special piece is left to use it.
constexpr int MAX_FRUITLESS_SHUFFLES = 3;
constexpr int MAX_BLIND_SHUFFLES = 2;
// Some sets of pieces leave no move however they lie.
constexpr int MAX_REDRAWS = 200;

} // namespace

void LinkUp::movePieces(const std::vector<CellMove>& moves, const Callback& onAllArrived) {
    for (const auto [from, to] : moves) {
        board_[from].deselect();
        board_[from].isMoving = true;
        LinkUpPiece& piece = *travelling_.emplace_back(std::move(board_[from].piece));
        piece.moveToIndex(to, {SWAP_SPEED},
                          [this, &piece, onAllArrived] { pieceMoved(piece, onAllArrived); });
    }
}

void LinkUp::pieceMoved(const LinkUpPiece& piece, const Callback& onAllArrived) {
    const auto arrived = std::ranges::find(travelling_, &piece, &std::unique_ptr<LinkUpPiece>::get);
    LinkUpCell& cell = board_[piece.index];
    cell.isMoving = false;
    cell.place(std::move(*arrived));
    travelling_.erase(arrived);
    if (travelling_.empty()) {
        onAllArrived();
    }
}

bool LinkUp::rotateBoard(BoardIndex index, int length) {
    if (!isBoardReady()) {
        return false;
    }
    const RotatedSquare square(index, length);
    const Point centre =
        midpoint(centreOf(square.topLeft), centreOf(square.topLeft + BoardIndex{length - 1, length - 1}));
    effectGenerator_.createRotateBoardEffect(centre, *layers_.boardGroup);
    movePieces(square.moves(), [this, square, index] { boardRotated(square, square.destinationOf(index)); });
    return true;
}

// A turn keeps the runs inside the square as they were, so new ones can only cross its inner edges.
void LinkUp::boardRotated(const RotatedSquare& square, BoardIndex rotatePiece) {
    destroyCell(rotatePiece, Layer::pieces);
    reportEffect(1);
    const bool isAtTop = square.topLeft.row == 0;
    const bool isAtLeft = square.topLeft.col == 0;
    setOffAlongEdge(square.innerColumn(), {.up = isAtTop, .down = !isAtTop});
    setOffAlongEdge(square.innerRow(), {.left = isAtLeft, .right = !isAtLeft});
}

// The matches of neighbouring cells go off as one.
void LinkUp::setOffAlongEdge(const IndexList& edge, Skip skip) {
    std::optional<MatchedObject> merged;
    for (const BoardIndex at : edge) {
        if (const auto match = checkMatch(at, skip)) {
            merged = mergeMatchedObjects(view(), std::move(merged), *match);
        } else {
            setOff(std::exchange(merged, std::nullopt));
        }
    }
    setOff(merged);
}

void LinkUp::shuffleBoard() {
    // A late match may have ended the level since the shuffle was announced, or may still be refilling.
    const bool isWanted = isStateReady() || state_ == LINKUP_STATE_PRE_SHUFFLE_BOARD;
    isShuffleWaiting_ = isWanted && !isIdle();
    if (isShuffleWaiting_) {
        state_ = LINKUP_STATE_PRE_SHUFFLE_BOARD;
    } else if (isWanted) {
        state_ = LINKUP_STATE_SHUFFLE_BOARD;
        movePieces(chooseShuffle(), [this] { boardShuffled(); });
    }
}

// With many locked or special pieces, chance alone can keep the player waiting for minutes.
std::vector<CellMove> LinkUp::chooseShuffle() {
    int redraws = ++shufflesSinceTurn_ > MAX_BLIND_SHUFFLES ? MAX_REDRAWS : 0;
    std::vector<CellMove> shuffle = drawShuffle();
    while (redraws-- > 0 && !leavesPlayableBoard(shuffle)) {
        shuffle = drawShuffle();
    }
    return shuffle;
}

// Never empty: a shuffle that moved nothing would never end.
std::vector<CellMove> LinkUp::drawShuffle() {
    Grid<BoardIndex> origins{ALL_CELLS};
    while (origins.items == ALL_CELLS) {
        for (const BoardIndex at : utils::backwards(ALL_CELLS)) {
            std::swap(origins[at], origins[{random_.between(0, LAST_ROW), random_.between(0, LAST_COL)}]);
        }
    }
    std::vector<CellMove> moves;
    for (const BoardIndex at : ALL_CELLS) {
        if (origins[at] != at) {
            moves.push_back({origins[at], at});
        }
    }
    return moves;
}

// It has a move, and no match whose cascade could spoil that.
bool LinkUp::leavesPlayableBoard(const std::vector<CellMove>& shuffle) const {
    Grid<BoardIndex> origins{ALL_CELLS};
    for (const auto [from, to] : shuffle) {
        origins[to] = from;
    }
    BoardView shuffled;
    IndexList locked;
    for (const BoardIndex at : ALL_CELLS) {
        const LinkUpCell& origin = board_[origins[at]];
        shuffled[at] = {.value = origin.value, .isReady = true};
        if (origin.piece->isLocked()) {
            locked.push_back(at);
        }
    }
    const auto isInMatch = [&](BoardIndex at) { return findMatch(shuffled, at, matchMin_).has_value(); };
    return hasMove(shuffled, locked) && std::ranges::none_of(ALL_CELLS, isInMatch);
}

void LinkUp::boardShuffled() {
    if (!isStateShuffleBoard()) {
        doubleCheckEngineState();
        return;
    }
    state_ = LINKUP_STATE_READY;
    ++noMovesCount_;
    if (checkMatches()) {
        noMovesCount_ = 0;
        delegate_->doneNoMoves();
    } else {
        shuffleVerdict_ = after(SHUFFLE_VERDICT_DELAY, [this] { boardShuffledPart2(); });
    }
}

void LinkUp::boardShuffledPart2() {
    const bool givesUp =
        noMovesCount_ >= MAX_FRUITLESS_SHUFFLES && std::ranges::any_of(board_, isSpecial, &LinkUpCell::value);
    // A player who has moved already gets the clock back; the board is judged when it has settled again.
    if (!isBoardReady() || checkAvailableMoves() || givesUp) {
        noMovesCount_ = shufflesSinceTurn_ = 0;
        delegate_->doneNoMoves();
    } else {
        delegate_->noVailableMoves();
    }
}

} // namespace quorble
