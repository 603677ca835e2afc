/*
 * Sets off special pieces: activateSpecialPieceAtIndex checks that the board and the cell allow
 * it, then picks the effect by the cell's value. Effects that take time call beginEffect, do their
 * work in timed callbacks and lower pendingEffects_ when they are through; a bomb or a time freeze
 * destroys and reports at once. The cross, line, blowing and multi-destroy effects mark their
 * cells with isDestroying at the start and destroy them later. Counts reach the delegate through
 * reportEffect.
 */
#include "board/linkup-engine.h"

#include "common/utils.h"

#include <algorithm>

namespace quorble {

namespace {

// Offsets as row and column, clockwise from the upper left. The order decides which bomb of a
// chain takes a shared neighbour.
constexpr std::array<BoardIndex, 8> CLOCKWISE_NEIGHBOURS{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

constexpr Millis NUKE_DELAY = 500;
constexpr Millis CROSS_DELAY = 500;
// Content units, for a projectile that starts on the edge it is aimed at.
constexpr double AIM_PAST_EDGE = 128;
constexpr Millis LINE_DELAY = 1000;

// A sweep gathers speed: each cell follows the last a little sooner.
constexpr Millis WAVE_FIRST_STEP = 100;
constexpr Millis WAVE_QUICKENING = 10;
constexpr Millis SIDE_WAVE_DELAY = 20;
constexpr Millis WAVE_REPORT_DELAY = 250;

constexpr int ROTATED_SQUARE_SIDE = 5;

BoardIndex edgeCell(BoardIndex from, BoardIndex step) {
    // A cell already on the edge comes back unchanged. The step must not be zero, or the loop
    // would never end.
    while (isValidPieceIndex(from + step)) {
        from = from + step;
    }
    return from;
}

// The column from the bottom, the row from the right, and the centre last.
IndexList crossThrough(BoardIndex centre) {
    IndexList cells;
    for (const Axis axis : {Axis::vertical, Axis::horizontal}) {
        const Line line = lineThrough(centre, axis);
        std::remove_copy(line.rbegin(), line.rend(), std::back_inserter(cells), centre);
    }
    cells.push_back(centre);
    return cells;
}

int countOf(const IndexList& cells) {
    return static_cast<int>(cells.size());
}

} // namespace

void LinkUp::activateSpecialPieceAtIndex(BoardIndex index) {
    const LinkUpCell& cell = board_[index];
    if (!isInPlay() || !canFireSpecialPiece() || !cell.isReady()) {
        return;
    }
    switch (cell.value) {
    case BOMB_PIECE_VALUE:
        return explodeBomb(index);
    case MULTI_DESTROY_PIECE_VALUE:
        return activateMultiDestroyPiece(index);
    case CROSS_DESTROY_PIECE_VALUE:
        return activateCrossDestroyPiece(index);
    case LEFT_BLOWING_PIECE_VALUE:
        return activateBlowingPiece(index, STEP_LEFT);
    case RIGHT_BLOWING_PIECE_VALUE:
        return activateBlowingPiece(index, STEP_RIGHT);
    case HORIZONTAL_BLOWING_PIECE_VALUE:
        return activateHorizontalBlowingPiece(index);
    case VERTICAL_BLOWING_PIECE_VALUE:
        return activateVerticalBlowingPiece(index);
    case FREEZE_TIME_PIECE_VALUE:
        return activeFreezeTimePiece(index);
    case SEEKER_PIECE_VALUE:
        return activateSeekerPiece(index);
    case LARGER_BOMB_PIECE_VALUE:
        return explodeLargeBomb(index);
    case NUKE_PIECE_VALUE:
        return activeNukePiece();
    case BOARD_BLAST_1_PIECE_VALUE:
    case BOARD_BLAST_2_PIECE_VALUE:
    case BOARD_BLAST_3_PIECE_VALUE:
        // The value is passed along because activateBoardBlast destroys this cell before the blast
        // lands.
        return activateBoardBlast(index, cell.value);
    case BOARD_ROTATE_PIECE_VALUE:
        return activeBoardRotatePiece(index);
    default:
        return;
    }
}

void LinkUp::endEffect(int count) {
    --pendingEffects_;
    reportEffect(count);
}

void LinkUp::reportEffect(int count) {
    delegate_->piecesDestroyed({.counts = {count}});
}

// A level-up, a game over or a shuffle that is already on its way stays.
void LinkUp::enterPowerupState() {
    if (isStateReady()) {
        state_ = LINKUP_STATE_ACTIVATING_POWERUP;
    }
}

// A level-up or a game over that came meanwhile stays.
void LinkUp::leavePowerupState() {
    if (isStateActivatingPowerup()) {
        state_ = LINKUP_STATE_READY;
    }
}

void LinkUp::explodeBomb(BoardIndex index) {
    linkUpAudio_.playMatch3BombExplodeSound();
    delegate_->bombExploded();
    // Destroyed before the neighbours are visited: two adjacent bombs that stayed ready would set
    // each other off without end.
    destroyCell(index, Layer::effects, Burst::bomb);
    int count = 1;
    for (const BoardIndex step : CLOCKWISE_NEIGHBOURS) {
        const BoardIndex at = index + step;
        if (!isValidPieceIndex(at) || !board_[at].isReady()) {
            continue;
        }
        if (board_[at].isBomb()) {
            // A chained bomb sends its own report first and is left out of this count. With eight
            // ready neighbours, one of them a bomb, the outer count is at most 1 + 7 = 8, less
            // whatever the inner bomb took.
            explodeBomb(at);
        } else {
            destroyCell(at, Layer::effects);
            ++count;
        }
    }
    reportEffect(count);
}

void LinkUp::activeNukePiece() {
    enterPowerupState();
    beginEffect();
    linkUpAudio_.playMatch3BombExplodeSound();
    effectGenerator_.createNukeExplodeEffect(utils_.geometry.BOARD_MIDDLE_POS, *layers_.effectsGroup);
    after(NUKE_DELAY, [this] { activeNukePiecePart2(); });
}

void LinkUp::activeNukePiecePart2() {
    leavePowerupState();
    int count = 0;
    for (const LinkUpCell& cell : board_) {
        // Readiness is judged when the blast lands, not when the piece was fired, so the count
        // covers what is on the board 500 ms later.
        if (cell.isReady()) {
            destroyCell(cell.index, Layer::effects);
            ++count;
        }
    }
    endEffect(count);
}

void LinkUp::activateMultiDestroyPiece(BoardIndex index) {
    linkUpAudio_.playMatch3MultiDestroySound();
    beginEffect();
    IndexList marked;
    std::ranges::copy_if(ALL_CELLS, std::back_inserter(marked), [&](BoardIndex at) {
        return board_[at].isReady() && board_[at].value == board_[index].piece->colorValue;
    });
    // Another effect may take a piece while its mark runs; the mark then has nothing left to destroy.
    const auto destroyerOf = [this](BoardIndex at) {
        // Holds on to the piece instead of the cell and reads its index only when it runs, so
        // another piece that has since filled the cell is not hit.
        return [this, piece = Handle<LinkUpPiece>(*board_[at].piece)] {
            if (piece) {
                board_[piece->index].unShake();
                destroyCell(piece->index, Layer::pieces);
            }
        };
    };
    // Copied into each mark's callback, but run only by the one that brings marksLeft to 0, so the
    // piece that fired goes after those it marked.
    const auto finish = [this, destroyOwn = destroyerOf(index), count = countOf(marked)] {
        destroyOwn();
        endEffect(count);
    };
    markPiece(index, {});
    const auto marksLeft = std::make_shared<int>(countOf(marked));
    for (const BoardIndex at : marked) {
        markPiece(at, [destroyMarked = destroyerOf(at), finish, marksLeft] {
            destroyMarked();
            if (--*marksLeft == 0) {
                finish();
            }
        });
    }
    // With no marks there is no callback to run finish, and the effect would stay pending.
    if (marked.empty()) {
        finish();
    }
}

void LinkUp::markPiece(BoardIndex index, Callback onEnded) {
    board_[index].isDestroying = true;
    board_[index].shake(vektimer_, random_);
    Sprite& mark = utils_.createPieceMark(*missiles_);
    mark.position = centreOf(index);
    // Tracked, so that no cascade plays on behind the pause dialog.
    vektimer_.track(mark.play(SEQUENCE_NO_LOOP, [&mark, onEnded = std::move(onEnded)] {
        mark.removeSelf();
        if (onEnded) {
            onEnded();
        }
    }));
}

void LinkUp::activateCrossDestroyPiece(BoardIndex index) {
    linkUpAudio_.playMatch3CrossDestroySound();
    for (const BoardIndex step : {STEP_UP, STEP_DOWN, STEP_LEFT, STEP_RIGHT}) {
        const BoardIndex edge = edgeCell(index, step);
        // On the edge itself the projectile would have no distance to fly: a piece in row 0 aims
        // 128 units above its own centre instead.
        const Point beyond =
            edge == index ? Point{step.col * AIM_PAST_EDGE, step.row * AIM_PAST_EDGE} : Point{};
        utils_.createFireProjectileEffect(*missiles_, centreOf(index), centreOf(edge) + beyond);
    }
    const IndexList cells = crossThrough(index);
    for (const BoardIndex at : cells) {
        // Each cell of the cross is marked and counted, ready or not: 15 for lines of 8.
        board_[at].isDestroying = true;
    }
    destroyCellsLater(CROSS_DELAY, cells, Layer::effects);
}

// Marks and lists the cell itself, whatever its state, and the ready cells from there to each edge.
IndexList LinkUp::getCrossCells(BoardIndex index, std::initializer_list<BoardIndex> steps) {
    // activateBlowingPiece asks for rows beside the piece, which may lie off the board; such a row
    // is empty.
    if (!isValidPieceIndex(index)) {
        return {};
    }
    IndexList cells{index};
    for (const BoardIndex step : steps) {
        for (BoardIndex at = index + step; isValidPieceIndex(at); at = at + step) {
            // A cell that is not ready is skipped, but the walk goes on to the edge beyond it.
            if (board_[at].isReady()) {
                cells.push_back(at);
            }
        }
    }
    for (const BoardIndex at : cells) {
        board_[at].isDestroying = true;
    }
    return cells;
}

void LinkUp::destroyCellsLater(Millis delay, IndexList cells, Layer layer) {
    beginEffect();
    after(delay, [this, cells = std::move(cells), layer] {
        // Backwards, so the cell that fired, last in the list from crossThrough, goes first there;
        // in a list from getCrossCells it goes last.
        for (const BoardIndex at : utils::backwards(cells)) {
            destroyCell(at, layer);
        }
        endEffect(countOf(cells));
    });
}

void LinkUp::activateHorizontalBlowingPiece(BoardIndex index) {
    linkUpAudio_.playMatch3CrossDestroySound();
    const Size viewable = utils_.geometry.viewable;
    for (const double reach : {-viewable.width, viewable.height}) {
        utils_.createFireProjectileEffect(*missiles_, centreOf(index), centreOf(index) + Point{reach, 0});
    }
    destroyCellsLater(LINE_DELAY, getCrossCells(index, {STEP_LEFT, STEP_RIGHT}), Layer::pieces);
}

void LinkUp::activateVerticalBlowingPiece(BoardIndex index) {
    linkUpAudio_.playMatch3CrossDestroySound();
    const Size viewable = utils_.geometry.viewable;
    for (const double reach : {-viewable.height, viewable.height}) {
        utils_.createFireProjectileEffect(*missiles_, centreOf(index), centreOf(index) + Point{0, reach});
    }
    destroyCellsLater(LINE_DELAY, getCrossCells(index, {STEP_UP, STEP_DOWN}), Layer::pieces);
}

void LinkUp::activateBlowingPiece(BoardIndex index, BoardIndex step) {
    linkUpAudio_.playMatch3BlowingSound();
    beginEffect();
    const IndexList own = getCrossCells(index, {step});
    // The side rows start one cell ahead: fired to the right from (3,2), they begin at (4,3) and
    // (2,3).
    const IndexList below = getCrossCells(index + step + STEP_DOWN, {step});
    const IndexList above = getCrossCells(index + step + STEP_UP, {step});
    utils_.createBlowingEffect(*missiles_, centreOf(index), step);
    const Millis ownEnd = deleteHVWaveBlowingPiece(own, 0);
    const Millis belowEnd = deleteHVWaveBlowingPiece(below, SIDE_WAVE_DELAY);
    const Millis aboveEnd = deleteHVWaveBlowingPiece(above, SIDE_WAVE_DELAY);
    const int count = countOf(own) + countOf(below) + countOf(above);
    // The report follows the piece's own row, while the effect stays pending until the last row is
    // done. An own row of 1 cell reports at 100 + 250 = 350 ms; a side row of 7 ends at 20 + 490 =
    // 510 ms.
    after(ownEnd + WAVE_REPORT_DELAY, [this, count] { reportEffect(count); });
    // A side row with more ready cells than the piece's own may outlast the report.
    after(std::max({ownEnd + WAVE_REPORT_DELAY, belowEnd, aboveEnd}), [this] { --pendingEffects_; });
}

// Answers when the row's last cell goes.
Millis LinkUp::deleteHVWaveBlowingPiece(const IndexList& cells, Millis delay) {
    Millis step = WAVE_FIRST_STEP;
    for (const BoardIndex at : cells) {
        // From a delay of 0 the cells go at 100, 190, 270 and 340 ms. The step reaches 0 after ten
        // cells, which limits how long a row can be. An empty row returns the delay unchanged.
        delay += step;
        step -= WAVE_QUICKENING;
        after(delay, [this, at] { destroyCell(at, Layer::pieces); });
    }
    return delay;
}

void LinkUp::activeFreezeTimePiece(BoardIndex index) {
    destroyCell(index, Layer::pieces);
    linkUpAudio_.playMatch3CrossDestroySound();
    // Nothing is left to run later, so no effect is begun.
    reportEffect(1);
    delegate_->freezeLevelTimer(FREEZE_TIME_DURATION);
}

void LinkUp::activeBoardRotatePiece(BoardIndex index) {
    // rotateBoard refuses while the board is not ready, and the piece then stays where it is.
    // Otherwise boardRotated destroys and reports it after the turn.
    if (rotateBoard(index, ROTATED_SQUARE_SIDE)) {
        linkUpAudio_.playMatch3SpinningSound();
    }
}

} // namespace quorble
