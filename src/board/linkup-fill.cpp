/*
 * Builds a full board from random colours, a tutorial layout or a saved game, and clears it away
 * at the end of a level. Each way in first creates the pieces at their cells and then calls
 * bringBoardIn, which either makes the board ready at once or moves the pieces to a starting place
 * and animates them home. Animated fills and clears count their pieces down, and the last one to
 * finish moves things on through the delegate. Pieces kept by a clear stay in their cells for the
 * next fillBoard.
 */
#include "board/linkup-engine.h"

#include "board/new-piece-rules.h"
#include "common/utils.h"
#include "platform/console.h"

#include <numeric>

namespace quorble {

namespace {

constexpr Millis FILL_DELAY = 1500;

constexpr int SHUFFLED_DEAL_PERCENT = 10;
constexpr Millis DEAL_INTERVAL = 30;
constexpr Millis DEAL_GROW_TIME = 100;
constexpr double DEAL_START_SCALE = PIECE_SCALE / 8;
// The last pieces of a deal have so short a way that they neither grow nor zap.
constexpr int DEAL_TAIL = 3;

constexpr Millis FIRST_COLUMN_DELAY = 1000;
constexpr Millis COLUMN_FIRST_PIECE_DELAY = 20;
constexpr Millis COLUMN_PIECE_INTERVAL = 50;

// Grows with the distance from the top left cell, whatever corner is dealt from: 50 at (0, 0) and
// 330 at (7, 7).
double dealSpeed(BoardIndex at) {
    return 50 + 20 * (at.row + at.col);
}

double dropFillSpeed(BoardIndex at) {
    return 50 + 30 * (at.row + at.col);
}

// Even and odd columns follow different formulas, so neighbours don't leave in step: (7, 6) gives
// 350 + 210 + 180 = 740, but (7, 7) gives 320 + 210 + 70 = 600.
double clearSpeed(BoardIndex at) {
    return at.col % 2 == 0 ? 350 + 30 * at.row + 30 * at.col : 320 + 30 * at.row + 10 * at.col;
}

SavedCell savedCellOf(const LinkUpPiece& piece) {
    // For other pieces the colour means nothing, so it is saved as empty and can't make two equal
    // boards compare as different.
    return {piece.value, piece.value == MULTI_DESTROY_PIECE_VALUE ? piece.colorValue : EMPTY_VALUE};
}

} // namespace

void LinkUp::fillBoard(Animate animate, FillBoardType fillType) {
    noMovesCount_ = shufflesSinceTurn_ = 0;
    for (LinkUpCell& cell : board_) {
        // The piece outlived the last clear. It keeps its value and only gets the graphics of the
        // current group; bringBoardIn sets its position.
        if (cell.isKeepingSpecialPiece) {
            cell.isKeepingSpecialPiece = false;
            cell.piece->replacePieceGfx(delegate_->getPiecesGroup());
        } else {
            createPieceAt(cell.index, {randomColor(random_)});
        }
    }
    if (delegate_->isShowingFirstTutorial()) {
        initBoardForTutorial();
    }
    // Runs after the whole board is laid, as a match can be judged only with its neighbours
    // present. Each replacement is in place before the next cell is checked.
    for (const LinkUpCell& cell : board_) {
        if (isColor(cell.value) && checkMatch(cell.index)) {
            createPieceAt(cell.index, {getUniqueValueForCellIndex(cell.index)});
        }
    }
    bringBoardIn(animate, fillType);
}

TutorialInfo LinkUp::fillBoardForTutorial(Animate animate, FillBoardType fillType) {
    TutorialInfo info = initBoardForTutorial();
    bringBoardIn(animate, fillType);
    return info;
}

void LinkUp::layOut(const Grid<PieceValue>& colors) {
    for (const BoardIndex at : ALL_CELLS) {
        createPieceAt(at, {colors[at]});
    }
}

bool LinkUp::loadGame(const std::optional<SaveBoardData>& data, Animate animate, FillBoardType fillType) {
    // Refused before the reset, so the present board survives a call without data.
    if (!data) {
        console_.print("ERROR: data object is null");
        return false;
    }
    // kindOfSavedCell compares with neighbouring cells, which must not still show the old board.
    resetBoard();
    for (const BoardIndex at : ALL_CELLS) {
        createPieceAt(at, kindOfSavedCell(at, (*data)[at]));
    }
    bringBoardIn(animate, fillType);
    return true;
}

// A missing or unknown value becomes a random colour, and 0 or less a colour unlike its
// neighbours. A multi-destroy piece keeps its value, but gets a random colour if the saved one is
// not between 1 and 7.
PieceKind LinkUp::kindOfSavedCell(BoardIndex index, SavedCell saved) {
    if (saved.value && *saved.value <= EMPTY_VALUE) {
        return {getUniqueValueForCellIndex(index)};
    }
    if (!saved.value || !isPieceValue(*saved.value)) {
        return {randomColor(random_)};
    }
    if (*saved.value != MULTI_DESTROY_PIECE_VALUE) {
        return {*saved.value};
    }
    return {*saved.value, isColor(saved.colorValue) ? saved.colorValue : randomColor(random_)};
}

SaveBoardData LinkUp::getSaveBoardData() const {
    SaveBoardData data;
    for (const LinkUpCell& cell : board_) {
        // A cell with no piece, and none on its way, is saved without a value, which loads as a
        // random colour.
        if (cell.piece) {
            data[cell.index] = savedCellOf(*cell.piece);
        }
    }
    for (const auto& piece : travelling_) {
        data[piece->index] = savedCellOf(*piece);
    }
    return data;
}

LinkUpPiece& LinkUp::createPieceAt(BoardIndex index, PieceKind kind) {
    LinkUpCell& cell = board_[index];
    // The new piece takes the place of a kept one, so fillBoard must no longer treat the cell as
    // keeping it.
    cell.isKeepingSpecialPiece = false;
    cell.place(utils_.createPiece(*layers_.group, kind, delegate_->getPiecesGroup()));
    cell.piece->snapToCell();
    return *cell.piece;
}

PieceValue LinkUp::getUniqueValueForCellIndex(BoardIndex index) {
    const auto isBeside = [&](PieceValue color) {
        return std::ranges::any_of(
            std::array{STEP_UP, STEP_DOWN, STEP_LEFT, STEP_RIGHT}, [&](BoardIndex step) {
                return isValidPieceIndex(index + step) && board_[index + step].value == color;
            });
    };
    PieceValue color = randomColor(random_);
    // Four neighbours rule out at most four colours, so the loop can end only because randomColor
    // has more than that to draw from.
    while (isBeside(color)) {
        color = randomColor(random_);
    }
    return color;
}

BoardIndex LinkUp::getRandomDealLocation() {
    return {drawChance(random_, 50) ? LAST_ROW : 0, drawChance(random_, 50) ? LAST_COL : 0};
}

// Needs a piece in every cell, since the pieces are used without a check. Without animation the
// board is ready on return and boardFilled is not called; callers have to go on by themselves.
void LinkUp::bringBoardIn(Animate animate, FillBoardType fillType) {
    state_ = animate == Animate::yes ? LINKUP_STATE_SETUP_BOARD : LINKUP_STATE_READY;
    fillingPiecesCount_ = BOARD_CELLS;
    if (animate == Animate::no) {
        for (const LinkUpCell& cell : board_) {
            cell.piece->snapToCell();
        }
    } else if (fillType == FILL_BOARD_TYPE_DEAL) {
        const BoardIndex corner = getRandomDealLocation();
        for (const LinkUpCell& cell : board_) {
            cell.piece->setPosition(centreOf(corner));
            // All the pieces now lie on the one corner, so each stays hidden until its turn.
            cell.piece->setVisible(false);
        }
        after(FILL_DELAY, [this, corner] { dealPiecesToFillBoard(corner); });
    } else {
        for (const LinkUpCell& cell : board_) {
            cell.piece->setPosition(utils_.geometry.getOffScreenPiecePos(cell.index));
        }
        after(FILL_DELAY, [this] { dropPiecesToFillBoard(); });
    }
}

void LinkUp::dealPiecesToFillBoard(BoardIndex corner) {
    IndexList path = dealPath(corner);
    if (drawChance(random_, SHUFFLED_DEAL_PERCENT)) {
        utils::shuffleArray(path, random_);
    }
    // The path has to name each cell exactly once: the countdown in pieceDealt starts at
    // BOARD_CELLS and would otherwise not end at zero.
    for (int turn = 0; turn < BOARD_CELLS; ++turn) {
        dealPiece(path[turn], turn, corner);
    }
}

void LinkUp::dealPiece(BoardIndex index, int turn, BoardIndex corner) {
    LinkUpPiece& piece = *board_[index].piece;
    // The turn sets the start, not the place on the board: turn 10 starts after 300 ms. On 64
    // cells, turns 0 to 60 grow and 61 to 63 simply appear.
    const Millis start = turn * DEAL_INTERVAL;
    if (turn < BOARD_CELLS - DEAL_TAIL) {
        piece.setVisible(true);
        piece.growFrom(DEAL_START_SCALE, DEAL_GROW_TIME, start);
    } else {
        // Tied to the piece's own lifetime because the callback holds a reference to that piece.
        vektimer_.performWithDelay(piece.lifetime(), start, [&piece] { piece.setVisible(true); });
    }
    // The corner's piece is already at home and has no way to go, but it must still be counted.
    if (index == corner) {
        pieceDealt();
    } else {
        piece.dropToIndex(index, {dealSpeed(index), start}, [this] { pieceDealt(); });
    }
}

void LinkUp::dropPiecesToFillBoard() {
    std::array<int, BOARD_COLS> columns{};
    std::iota(columns.begin(), columns.end(), 0);
    Millis delay = FIRST_COLUMN_DELAY;
    for (const int col : utils::shuffleArray(columns, random_)) {
        dropColumn(col, delay);
        // The delay adds up, so columns start one after another in the shuffled order, with uneven
        // gaps.
        delay += 100 * random_.between(3, 5);
    }
}

void LinkUp::dropColumn(int col, Millis delay) {
    // The bottom row goes first so that pieces land on one another: row 7 starts 20 ms after the
    // column's delay, row 0 after 20 + 7 * 50 = 370 ms.
    for (int row = LAST_ROW; row >= 0; --row) {
        const BoardIndex at{row, col};
        const Millis start = delay + COLUMN_FIRST_PIECE_DELAY + (LAST_ROW - row) * COLUMN_PIECE_INTERVAL;
        board_[at].piece->dropToIndex(at, {dropFillSpeed(at), start}, [this] { pieceDealt(); });
    }
}

void LinkUp::pieceDealt() {
    --fillingPiecesCount_;
    if (fillingPiecesCount_ > DEAL_TAIL) {
        linkUpAudio_.playZapSound();
    } else if (fillingPiecesCount_ == 0) {
        // The corner's own piece is due a moment later, and a dialog may pause the game before that.
        for (const LinkUpCell& cell : board_) {
            cell.piece->setVisible(true);
        }
        // Set before the report, because isInPlay is false during set-up and the delegate should
        // find a board that can be played.
        state_ = LINKUP_STATE_READY;
        delegate_->boardFilled();
    }
}

void LinkUp::postProcessAfterBoardFilled() {
    // The search for moves is skipped if a match was set off, since the refill will change the
    // board anyway.
    if (!checkMatches() && !checkAvailableMoves()) {
        delegate_->noVailableMoves();
    }
}

void LinkUp::clearBoard(Animate animate) {
    if (animate == Animate::no) {
        resetBoard();
        finishClear();
        return;
    }
    clearBoardPiecesCount_ = 0;
    Millis delay = 0;
    for (LinkUpCell& cell : utils::backwards(board_.items)) {
        if (cell.piece) {
            ++clearBoardPiecesCount_;
            // Deselected before it leaves, as a kept piece stays in its cell and would carry the
            // selection into the next board.
            cell.deselect();
            cell.piece->dropOutOfScreenBottom({clearSpeed(cell.index), delay},
                                              [this, &cell] { pieceMovedOutOfScreen(cell); });
            delay += random_.between(10, 30);
        }
    }
}

// Stones and specials are kept for the next fillBoard, and in endless mode the colours are too. A
// kept piece still belongs to its cell, though it lies off the screen.
void LinkUp::pieceMovedOutOfScreen(LinkUpCell& cell) {
    if (isColor(cell.value) && delegate_->getGameMode() != GAME_MODE_ENDLESS) {
        cell.reset();
    } else {
        cell.isKeepingSpecialPiece = true;
    }
    if (--clearBoardPiecesCount_ == 0) {
        finishClear();
    }
}

void LinkUp::finishClear() {
    delegate_->notifyLevelUp();
    delegate_->boardCleared();
}

} // namespace quorble
