/*
 * Runs the chain of destroying, falling and refilling that follows a match. setOff destroys a
 * match and reports it; the owner later calls dropPieces, which lets pieces fall into gaps and
 * spawns new ones where nothing can fall. Each landing or finished spawn looks for matches again,
 * and so may start another round. A match found under a falling piece of the same colour is parked
 * in the cell above as belowMatched, and whoever empties or fills that cell must take it out and
 * settle it.
 */
#include "board/linkup-engine.h"

#include "board/new-piece-rules.h"
#include "common/utils.h"

#include <algorithm>
#include <utility>

namespace quorble {

namespace {

// The length of the only colour match that makes a stone.
constexpr int STONE_MATCH_LENGTH = 3;

constexpr double NEW_PIECE_START_SCALE = 0.1;
constexpr Millis NEW_PIECE_GROW_TIME = 500;

// Columns start one after another: in column 3 a new piece waits 3 * 10 + 200 = 230 ms and is full
// grown at 480 ms.
constexpr Millis COLUMN_INTERVAL = 10;
// Together these outlast the longest fall, so a refill ends with a new piece.
constexpr Millis SPAWN_DELAY = 200;
constexpr Millis SPAWN_TIME = 250;

} // namespace

std::optional<MatchedObject> LinkUp::checkMatch(BoardIndex index, Skip skip) const {
    // A cell whose piece is away still shows that piece's value.
    return board_[index].isMoving ? std::nullopt : quorble::checkMatch(view(), index, matchMin_, skip);
}

bool LinkUp::checkMatches() {
    bool found = false;
    for (const BoardIndex at : ALL_CELLS) {
        const auto match = checkMatch(at);
        found = found || match;
        // Destroys at once, so cells checked later see the gaps already made. The result is true
        // even if setOff declines because the board is out of play.
        setOff(match);
    }
    return found;
}

void LinkUp::setOff(const std::optional<MatchedObject>& match) {
    if (match && isInPlay()) {
        destroyPieces(*match);
        delegate_->piecesDestroyed(
            {.isMatch = true, .counts = match->directionCount, .matchedValue = match->directionVal[0]});
    }
}

void LinkUp::destroyPieces(const MatchedObject& match) {
    if (!isInPlay()) {
        return;
    }
    for (const BoardIndex at : utils::backwards(match.indexList)) {
        // Destroying one cell can set off a held match that empties others in this list, so each
        // is tested when its turn comes.
        if (!board_[at].isEmpty()) {
            destroyCell(at, Layer::effects);
        }
    }
    PieceKind left{valueLeftBy(match)};
    if (delegate_->isShowingFirstTutorial() && delegate_->isTutorialStep1() &&
        match.longest() > STONE_MATCH_LENGTH) {
        left.value = CROSS_DESTROY_PIECE_VALUE;
        delegate_->addInfoIndice({match.index});
    }
    if (left.value == EMPTY_VALUE) {
        return;
    }
    if (left.value == MULTI_DESTROY_PIECE_VALUE) {
        // This piece carries a colour besides its value; a match without a colour of its own gets
        // a random one.
        left.colorValue = isColor(match.colorValue) ? match.colorValue : randomColor(random_);
    }
    // A queued piece waits for spawnPieceIn to find a gap in the top row; otherwise it appears at
    // the match right away.
    if (scheme_.SPECIAL_PIECE_APPEAR_FROM_TOP) {
        spawningSpecialPiecesList_.push(left);
    } else {
        genNewPiece(match.index, left);
    }
}

PieceValue LinkUp::valueLeftBy(const MatchedObject& match) {
    const MatchShape shape{match.longest(), match.directionVal[0], match.colorValue};
    // Three of a colour or any matched stones ask the owner for a stone. Four of a colour skip the
    // question, and an answer of 0 falls through to the ordinary special pieces.
    if (allowGenStones_ && (isStone(shape.matchedValue) || shape.longest == STONE_MATCH_LENGTH)) {
        if (const PieceValue stone = delegate_->getGenStonesValue(shape.matchedValue, shape.longest)) {
            return stone;
        }
    }
    return getGenNewPieceValue(shape, delegate_->getGameMode(), random_);
}

void LinkUp::genNewPiece(BoardIndex index, PieceKind kind) {
    // Settled before the piece is made, so that the piece and the report below carry the same
    // value.
    kind.value = facingTheBoard(kind.value, index.col);
    createPieceAt(index, kind).growFrom(NEW_PIECE_START_SCALE, NEW_PIECE_GROW_TIME);
    effectGenerator_.createBoardAttentionEffect(centreOf(index), *layers_.effectsGroup);
    effectGenerator_.createPieceAttentionEffect(centreOf(index), *layers_.effectsGroup);
    delegate_->specialPieceAppearedAtIndex(index, kind.value);
}

void LinkUp::destroyCell(BoardIndex index, Layer layer, Burst burst) {
    LinkUpCell& cell = board_[index];
    if (cell.isMoving) {
        // There is nothing here to hit, and the cell must go on waiting for the piece bound for it.
        cell.isDestroying = false;
        return;
    }
    Group& group = layer == Layer::pieces ? *layers_.group : *layers_.effectsGroup;
    const PieceValue destroyed = cell.piece ? cell.piece->value : EMPTY_VALUE;
    if (cell.piece && (burst == Burst::bomb || destroyed == BOMB_PIECE_VALUE)) {
        effectGenerator_.createBombDestroyEffect(cell.piece->getPosition(), group);
    } else if (cell.piece) {
        const FrameRef frame = utils_.pieceFrame(cell.piece->kind(), delegate_->getPiecesGroup());
        effectGenerator_.createPieceDestroyEffect(cell.piece->getPosition(), group, frame, PIECE_SCALE);
    }
    // Both are taken out before reset, which would wipe the flag and drop the held match.
    const bool wasSwapping = cell.isSwapping;
    auto held = std::exchange(cell.belowMatched, std::nullopt);
    cell.reset();
    if (wasSwapping) {
        // Called after the reset, so the owner finds the cell already empty.
        delegate_->swapInterrupted(index);
    }
    pieceDestroyed(destroyed);
    // The piece that it waited for may have been destroyed with the cell, and is not coming.
    setOffWhatStands(std::move(held));
}

void LinkUp::pieceDestroyed(PieceValue value) {
    // Stones destroyed while a level or the game is ending are not reported, so prepareLevelUp is
    // not called again from here.
    const bool isLevelOpen = !isStatePreLevelUp() && !isStateLevelUp() && !isStatePreGameOver();
    if (allowGenStones_ && isStone(value) && isLevelOpen && delegate_->reportStonesDestroyed(value, 1)) {
        delegate_->prepareLevelUp();
    }
}

void LinkUp::dropPieces() {
    if (!isInPlay()) {
        return;
    }
    dropSoundPlayedCols_ = {};
    for (int col = 0; col < BOARD_COLS; ++col) {
        // Working upwards lets a gap left by a falling piece be filled in its turn: with row 5
        // empty, row 4 drops into it, then row 3 into row 4, and so on to the top.
        for (int row = LAST_ROW; row >= 0; --row) {
            LinkUpCell& cell = board_[{row, col}];
            // A cell with a piece still falling into it has value 0 too; the piece test keeps it
            // from being filled twice.
            if (cell.isEmpty() && !cell.piece && !dropPieceInto(cell, col * COLUMN_INTERVAL)) {
                spawnPieceIn(cell, col * COLUMN_INTERVAL);
            }
        }
    }
    // An effect that hit nothing leaves no gap, and so no new piece to end the refill.
    endRefill();
}

bool LinkUp::dropPieceInto(LinkUpCell& gap, Millis delay) {
    for (BoardIndex above = gap.index + STEP_UP; above.row >= 0; above = above + STEP_UP) {
        // Pieces that are shaking, swapping or due to be destroyed are passed over, and one from
        // higher up may fall past them.
        if (board_[above].isReady()) {
            // The piece and the held match must leave before reset, which destroys both. The gap's
            // value stays 0 until pieceDropped sets it.
            gap.piece = std::move(board_[above].piece);
            auto held = std::exchange(board_[above].belowMatched, std::nullopt);
            board_[above].reset();
            gap.piece->dropToIndex(gap.index, {DROP_SPEED, delay}, [this, &gap] { pieceDropped(gap); });
            // It waited for the piece falling onto this one, which will now land elsewhere.
            setOffWhatStands(std::move(held));
            return true;
        }
    }
    return false;
}

void LinkUp::spawnPieceIn(LinkUpCell& gap, Millis delay) {
    // Only the top row draws from the queue, so one pass brings in at most one queued piece per
    // column. An empty queue gives a random colour.
    const auto queued = gap.index.row == 0 ? spawningSpecialPiecesList_.pop() : std::nullopt;
    PieceKind kind = queued ? *queued : PieceKind{randomColor(random_)};
    kind.value = facingTheBoard(kind.value, gap.index.col);
    LinkUpPiece& piece = createPieceAt(gap.index, kind);
    if (isColor(kind.value)) {
        offerLock(piece);
    }
    gap.spawn(SPAWN_TIME, delay + SPAWN_DELAY, [this, &gap] { pieceSpawned(gap); });
}

// The last piece to land completes the run, so a match waits while its colour still falls above it.
void LinkUp::pieceDropped(LinkUpCell& cell) {
    // The exchange returns the old flag, so only the first landing in a column makes a sound until
    // dropPieces clears the flags.
    if (!std::exchange(dropSoundPlayedCols_[cell.index.col], true)) {
        linkUpAudio_.playPieceDropSound();
    }
    // Must precede checkMatch, which would otherwise see the cell as empty.
    cell.value = cell.piece->value;
    auto match = checkMatch(cell.index);
    if (awaitsSameValueAbove(cell)) {
        // The engine check is left to the piece above, whose own landing comes later.
        holdMatchAbove(cell, std::move(match));
        return;
    }
    setOff(withHeldMatches(cell, std::move(match)));
    doubleCheckEngineState();
}

bool LinkUp::awaitsSameValueAbove(const LinkUpCell& cell) const {
    // nextValue is 0 unless a piece is falling in, so one at rest above holds nothing up. The row
    // test comes first to keep the index on the board.
    return cell.index.row > 0 && board_[cell.index + STEP_UP].nextValue() == cell.value;
}

void LinkUp::holdMatchAbove(const LinkUpCell& cell, std::optional<MatchedObject> match) {
    if (!match) {
        return;
    }
    HeldMatch held{std::move(*match)};
    for (const BoardIndex at : held.match.indexList) {
        // Kept in the same order as indexList, since whatStandsOf compares the two pair by pair.
        held.values.push_back(board_[at].value);
    }
    board_[cell.index + STEP_UP].belowMatched = std::move(held);
}

std::optional<MatchedObject> LinkUp::withHeldMatches(const LinkUpCell& cell,
                                                     std::optional<MatchedObject> match) {
    // If one colour lands in rows 5, 4 and 3, the match found at row 5 is held in row 4. The
    // landing in row 3 walks down through its colour and collects it.
    for (BoardIndex at = cell.index; at.row < BOARD_ROWS && board_[at].value == cell.value;
         at = at + STEP_DOWN) {
        if (const auto held = releaseHeldMatch(board_[at])) {
            match = mergeMatchedObjects(view(), std::move(match), *held);
        }
    }
    return match;
}

std::optional<MatchedObject> LinkUp::releaseHeldMatch(LinkUpCell& cell) {
    // Emptying the slot as it is read keeps a match from being released twice.
    auto held = std::exchange(cell.belowMatched, std::nullopt);
    return held ? whatStandsOf(std::move(*held)) : std::nullopt;
}

// Another landing, an effect or the player may have broken the match up while it waited, and what is left of
// it may still hold runs.
std::optional<MatchedObject> LinkUp::whatStandsOf(HeldMatch held) const {
    const auto stillHolds = [this](BoardIndex at, PieceValue value) {
        return board_[at].isReady() && board_[at].value == value;
    };
    // If each cell is still ready with its old value, the match is returned whole and nothing is
    // searched again.
    if (std::ranges::equal(held.match.indexList, held.values, stillHolds)) {
        return std::move(held.match);
    }
    std::optional<MatchedObject> left;
    for (const BoardIndex at : held.match.indexList) {
        // Skips cells that a new match already covers: once a search from the first cell finds a
        // run of four, the other three are not searched.
        const bool isFound = left && std::ranges::find(left->indexList, at) != left->indexList.end();
        if (!isFound && board_[at].isReady()) {
            if (const auto match = checkMatch(at)) {
                left = mergeMatchedObjects(view(), std::move(left), *match);
            }
        }
    }
    return left;
}

void LinkUp::setOffWhatStands(std::optional<HeldMatch> held) {
    if (held) {
        setOff(whatStandsOf(std::move(*held)));
    }
}

void LinkUp::pieceSpawned(LinkUpCell& cell) {
    // Queued special pieces are announced here, once full grown, while genNewPiece announces its
    // own at creation.
    if (!isColor(cell.value)) {
        delegate_->specialPieceAppearedAtIndex(cell.index, cell.value);
        effectGenerator_.createPieceAttentionEffect(centreOf(cell.index), *layers_.effectsGroup);
    }
    setOff(checkMatch(cell.index));
    endRefill();
}

void LinkUp::endRefill() {
    doubleCheckEngineState();
    // Reached after every spawned piece as well as after dropPieces, so the idle test holds the
    // tutorial back until the board has settled.
    if (delegate_->isShowingFirstTutorial() && isIdle()) {
        delegate_->continueTutorial();
    }
}

} // namespace quorble
