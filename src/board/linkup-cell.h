#pragma once

#include "board/linkup-piece.h"
#include "board/match-rules.h"
#include "vek/timer.h"

#include <memory>
#include <optional>
#include <vector>

namespace quorble {

// A match that waits for the piece still falling onto it.
struct HeldMatch {
    MatchedObject match;
    // What its cells held when it was found, to tell whether it still stands.
    std::vector<PieceValue> values;
};

// One square of the board.
class LinkUpCell {
public:
    BoardIndex index;
    // Stays 0 while a piece falls into the cell, and stays set while a shuffle has carried the piece off.
    PieceValue value = EMPTY_VALUE;
    std::unique_ptr<LinkUpPiece> piece;

    bool isSwapping = false;
    // An effect under way will destroy whatever the cell holds.
    bool isDestroying = false;
    // Its piece has left in a shuffle or a rotation, and another is on its way.
    bool isMoving = false;
    bool isSelecting = false;
    // Its piece has fallen off the board with the level clear, and comes back with the next deal.
    bool isKeepingSpecialPiece = false;
    // Held by a cell that a piece is falling into.
    std::optional<HeldMatch> belowMatched;

    // Empties the cell and ends all that it was doing.
    void reset();
    // Takes the piece and its value.
    void place(std::unique_ptr<LinkUpPiece> newPiece);

    bool isEmpty() const { return value <= EMPTY_VALUE; }
    // The one test of whether the cell may be matched, moved, aimed at or fired.
    bool isReady() const { return isAtRest() && !isShaking(); }
    bool isAtRest() const { return !isEmpty() && !isSwapping && !isDestroying && !isMoving && !isSpawning(); }
    bool isShaking() const { return shakeId_.isPending(); }
    bool isSpawning() const { return piece && growth_.isPending(); }
    // The value of the piece that is falling into the cell, or 0.
    PieceValue nextValue() const { return isEmpty() && piece ? piece->value : EMPTY_VALUE; }

    void spawn(Millis time, Millis delay, Callback onSpawned);
    void shake(VekTimer& vektimer, Random& random);
    void unShake();
    void select();
    void deselect();

    bool canSelect() const { return value < MAX_DESTROYABLE_VAL; }
    bool isBomb() const { return value == BOMB_PIECE_VALUE; }
    bool isMultiDestroy() const { return value == MULTI_DESTROY_PIECE_VALUE; }
    bool isCrossDestroy() const { return value == CROSS_DESTROY_PIECE_VALUE; }
    bool isLeftBlowingPiece() const { return value == LEFT_BLOWING_PIECE_VALUE; }
    bool isRightBlowingPiece() const { return value == RIGHT_BLOWING_PIECE_VALUE; }
    bool isHorizontalBlowingPiece() const { return value == HORIZONTAL_BLOWING_PIECE_VALUE; }
    bool isVerticalBlowingPiece() const { return value == VERTICAL_BLOWING_PIECE_VALUE; }
    bool isFreezeTimePiece() const { return value == FREEZE_TIME_PIECE_VALUE; }
    bool isSeekerPiece() const { return value == SEEKER_PIECE_VALUE; }
    bool isLargeBombPiece() const { return value == LARGER_BOMB_PIECE_VALUE; }
    bool isNukePiece() const { return value == NUKE_PIECE_VALUE; }
    bool isBoardBlast1Piece() const { return value == BOARD_BLAST_1_PIECE_VALUE; }
    bool isBoardBlast2Piece() const { return value == BOARD_BLAST_2_PIECE_VALUE; }
    bool isBoardBlast3Piece() const { return value == BOARD_BLAST_3_PIECE_VALUE; }
    bool isBoardRotatePiece() const { return value == BOARD_ROTATE_PIECE_VALUE; }
    bool isGreyStonePiece() const { return value == STONE_GREY_PIECE; }
    bool isBrownStonePiece() const { return value == STONE_BROWN_PIECE; }
    bool isBlackStonePiece() const { return value == STONE_BLACK_PIECE; }
    bool isRedStonePiece() const { return value == STONE_RED_PIECE; }

private:
    void jitter(Random& random) const;

    // The two flags that these stand for cannot outlive what would clear them.
    Task shakeId_;
    Task growth_;
};

} // namespace quorble
