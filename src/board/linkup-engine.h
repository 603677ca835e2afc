#pragma once

#include "board/board-delegate.h"
#include "board/board-patterns.h"
#include "board/build-constants.h"
#include "board/linkup-cell.h"
#include "board/linkup-utils.h"
#include "board/tutorial-info.h"
#include "resources/linkup-audio.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorble {

enum LinkUpState : int {
    LINKUP_STATE_INIT = 0,
    LINKUP_STATE_SETUP_BOARD = 1,
    LINKUP_STATE_READY = 2,
    LINKUP_STATE_PRE_LEVEL_UP = 3,
    LINKUP_STATE_PRE_GAME_OVER = 4,
    LINKUP_STATE_SLIDING = 5,
    LINKUP_STATE_PRE_SHUFFLE_BOARD = 10,
    LINKUP_STATE_SHUFFLE_BOARD = 11,
    LINKUP_STATE_ACTIVATING_POWERUP = 12,
    LINKUP_STATE_LEVEL_UP = 13,
};

enum FillBoardType : int { FILL_BOARD_TYPE_DROP = 0, FILL_BOARD_TYPE_DEAL = 1 };

enum class Animate { no, yes };

struct SavedCell {
    std::optional<PieceValue> value;
    PieceValue colorValue = EMPTY_VALUE;

    friend bool operator==(SavedCell, SavedCell) = default;
};
using SaveBoardData = Grid<SavedCell>;

// Where the board draws, bottom to top.
struct BoardLayers {
    Handle<Group> boardGroup;
    // The pieces.
    Handle<Group> group;
    Handle<Group> effectsGroup;
};

// The board: it deals, matches, refills, fires special pieces and shuffles. It is driven by calls and reports
// to its delegate. Its work is split over the linkup-*.cpp files, as the sections below are.
class LinkUp {
public:
    struct Needs {
        LinkUpUtils& utils;
        EffectGenerator& effectGenerator;
        LinkUpAudio& linkUpAudio;
        Scheduler& scheduler;
        VekTimer& vektimer;
        Random& random;
        Console& console;
    };

    LinkUp(const LinkUp&) = delete;
    LinkUp& operator=(const LinkUp&) = delete;
    virtual ~LinkUp() = default;

    // ---- engine: set-up and state

    // Called for each new game screen.
    void init(const BoardLayers& layers, int matchMin, BoardDelegate& delegate);
    void enableGenStones(bool isOn) { allowGenStones_ = isOn; }
    // Empties the board and ends all that it had pending.
    void resetBoard();
    void endGame() { resetBoard(); }

    LinkUpState state() const { return state_; }
    bool isStateInit() const { return state_ == LINKUP_STATE_INIT; }
    bool isStateSetupBoard() const { return state_ == LINKUP_STATE_SETUP_BOARD; }
    bool isStateReady() const { return state_ == LINKUP_STATE_READY; }
    bool isStatePreLevelUp() const { return state_ == LINKUP_STATE_PRE_LEVEL_UP; }
    bool isStateLevelUp() const { return state_ == LINKUP_STATE_LEVEL_UP; }
    bool isStatePreGameOver() const { return state_ == LINKUP_STATE_PRE_GAME_OVER; }
    bool isStateShuffleBoard() const { return state_ == LINKUP_STATE_SHUFFLE_BOARD; }
    bool isStateActivatingPowerup() const { return state_ == LINKUP_STATE_ACTIVATING_POWERUP; }
    // From the end of a deal until the board is idle after the level's target. At any other time nothing
    // matches or fires, since a deal and a clear wait for every one of their pieces.
    bool isInPlay() const { return !isStateInit() && !isStateSetupBoard() && !isStateLevelUp(); }
    // Every cell is ready and no effect is under way, whatever the state.
    bool isIdle() const;
    bool isBoardReady() const { return isStateReady() && isIdle(); }

    void prepareLevelUp();
    void prepareGameOver();
    void prepareShuffleBoard();
    // Lets whatever waits for an idle board go ahead: a level-up, a game over or a shuffle. Whoever ends
    // something that kept the board busy calls it.
    void doubleCheckEngineState();

    LinkUpCell& cell(BoardIndex index) { return board_[index]; }
    const LinkUpCell& cell(BoardIndex index) const { return board_[index]; }
    BoardView view() const;
    // The cells of the locked pieces.
    IndexList lockedPieces() const;
    std::optional<BoardIndex> getPowerupIndexForTutorial() const;
    // There is no shine effect.
    bool showShineEffect() const { return false; }
    void deselectCellAtIndex(BoardIndex index) { board_[index].deselect(); }
    bool swapPiecesOfCells(BoardIndex a, BoardIndex b);

    bool checkAvailableMoves() const { return hasMove(view(), lockedPieces()); }
    // Whether the scheme's move from one cell to another can be made now, and would make a match.
    virtual bool wouldMatch(BoardIndex from, BoardIndex to) const = 0;
    virtual void hideHint() = 0;

    // ---- fill: new boards, saved boards and the level clear

    // An animated board arrives after a pause, and then reports `boardFilled`.
    void fillBoard(Animate animate, FillBoardType fillType);
    TutorialInfo fillBoardForTutorial(Animate animate, FillBoardType fillType);
    bool loadGame(const std::optional<SaveBoardData>& data, Animate animate, FillBoardType fillType);
    // A travelling piece is saved at its destination.
    SaveBoardData getSaveBoardData() const;
    void postProcessAfterBoardFilled();
    void clearBoard(Animate animate);

    // ---- cascade: matches, destruction and the refill

    std::optional<MatchedObject> checkMatch(BoardIndex index, Skip skip = {}) const;
    // Sets off every match on the board, and answers whether there was one.
    bool checkMatches();
    // Empties the match's cells and makes the special piece or stone that it leaves.
    void destroyPieces(const MatchedObject& match);
    // Destroys the match, if any, and reports it.
    void setOff(const std::optional<MatchedObject>& match);
    void dropPieces();

    // ---- specials

    void activateSpecialPieceAtIndex(BoardIndex index);

    // ---- shuffle: moving many pieces at once

    // Turns a square a quarter clockwise and destroys the piece at `index`. False on a busy board.
    bool rotateBoard(BoardIndex index, int length);
    void shuffleBoard();

    // ---- invariants

    // One line for each rule that the board breaks. It holds between any two frames.
    std::vector<std::string> checkInvariants() const;

protected:
    LinkUp(const Needs& needs, EngineType engineType);

    virtual bool hasMove(const BoardView& board, const IndexList& locked) const = 0;
    // Lays out the scheme's fixed board.
    virtual TutorialInfo initBoardForTutorial() = 0;
    // A colour piece has been made by the refill.
    virtual void offerLock(LinkUpPiece&) {}
    virtual bool canFireSpecialPiece() const { return true; }

    void layOut(const Grid<PieceValue>& colors);
    bool areHintsOn() const { return delegate_->isAutoHintOn() && !delegate_->isShowingFirstTutorial(); }
    bool hasPendingEffect() const { return pendingEffects_ > 0; }
    // Calls back later, unless the board is reset first.
    Task after(Millis delay, Callback callback);
    Point centreOf(BoardIndex index) const { return utils_.geometry.getPiecePos(index); }

    LinkUpUtils& utils_;
    VekTimer& vektimer_;
    Random& random_;
    BoardDelegate* delegate_ = nullptr;
    BoardLayers layers_;
    int matchMin_ = 0;
    LinkUpState state_ = LINKUP_STATE_INIT;
    // Outlasts the sliding state when the level or the game ends in the middle of a slide.
    bool isSlideUnderWay_ = false;
    Grid<LinkUpCell> board_;

private:
    enum class Layer { pieces, effects };
    enum class Burst { ownValue, bomb };

    // fill
    LinkUpPiece& createPieceAt(BoardIndex index, PieceKind kind);
    PieceKind kindOfSavedCell(BoardIndex index, SavedCell saved);
    PieceValue getUniqueValueForCellIndex(BoardIndex index);
    BoardIndex getRandomDealLocation();
    void bringBoardIn(Animate animate, FillBoardType fillType);
    void dealPiecesToFillBoard(BoardIndex corner);
    void dealPiece(BoardIndex index, int turn, BoardIndex corner);
    void dropPiecesToFillBoard();
    void dropColumn(int col, Millis delay);
    void pieceDealt();
    void pieceMovedOutOfScreen(LinkUpCell& cell);
    void finishClear();

    // cascade
    void destroyCell(BoardIndex index, Layer layer, Burst burst = Burst::ownValue);
    void pieceDestroyed(PieceValue value);
    PieceValue valueLeftBy(const MatchedObject& match);
    void genNewPiece(BoardIndex index, PieceKind kind);
    bool dropPieceInto(LinkUpCell& gap, Millis delay);
    void spawnPieceIn(LinkUpCell& gap, Millis delay);
    void pieceDropped(LinkUpCell& cell);
    bool awaitsSameValueAbove(const LinkUpCell& cell) const;
    void holdMatchAbove(const LinkUpCell& cell, std::optional<MatchedObject> match);
    std::optional<MatchedObject> withHeldMatches(const LinkUpCell& cell, std::optional<MatchedObject> match);
    std::optional<MatchedObject> releaseHeldMatch(LinkUpCell& cell);
    std::optional<MatchedObject> whatStandsOf(HeldMatch held) const;
    // A cell that held a match has been emptied: the match is not to wait any longer.
    void setOffWhatStands(std::optional<HeldMatch> held);
    void pieceSpawned(LinkUpCell& cell);
    void endRefill();

    // specials: an effect that takes time keeps the board busy from `beginEffect` to `endEffect`
    void beginEffect() { ++pendingEffects_; }
    void endEffect(int count);
    void reportEffect(int count);
    void enterPowerupState();
    void leavePowerupState();
    void explodeBomb(BoardIndex index);
    void activeNukePiece();
    void activeNukePiecePart2();
    void activateMultiDestroyPiece(BoardIndex index);
    void markPiece(BoardIndex index, Callback onEnded);
    void activateCrossDestroyPiece(BoardIndex index);
    IndexList getCrossCells(BoardIndex index, std::initializer_list<BoardIndex> steps);
    void destroyCellsLater(Millis delay, IndexList cells, Layer layer);
    void activateHorizontalBlowingPiece(BoardIndex index);
    void activateVerticalBlowingPiece(BoardIndex index);
    void activateBlowingPiece(BoardIndex index, BoardIndex step);
    Millis deleteHVWaveBlowingPiece(const IndexList& cells, Millis delay);
    void activeFreezeTimePiece(BoardIndex index);
    void activeBoardRotatePiece(BoardIndex index);

    // missiles: the specials that send something across the board
    void explodeLargeBomb(BoardIndex index);
    void activateSeekerPiece(BoardIndex index);
    void activateBoardBlast(BoardIndex index, PieceValue blast);
    void blasterReachedTarget(PieceValue blast);
    IndexList drawTargets(int count);
    void launch(Image& missile, CellMove path, Millis time, Callback onArrival);

    // shuffle
    void movePieces(const std::vector<CellMove>& moves, const Callback& onAllArrived);
    void pieceMoved(const LinkUpPiece& piece, const Callback& onAllArrived);
    void boardRotated(const RotatedSquare& square, BoardIndex rotatePiece);
    void setOffAlongEdge(const IndexList& edge, Skip skip);
    std::vector<CellMove> chooseShuffle();
    std::vector<CellMove> drawShuffle();
    bool leavesPlayableBoard(const std::vector<CellMove>& shuffle) const;
    void boardShuffled();
    void boardShuffledPart2();

    // invariants
    const char* brokenRuleOf(const LinkUpCell& cell) const;

    EffectGenerator& effectGenerator_;
    LinkUpAudio& linkUpAudio_;
    Scheduler& scheduler_;
    Console& console_;
    const SchemeConstants scheme_;

    bool allowGenStones_ = false;
    // The last in is the first to enter.
    VEKList<PieceKind> spawningSpecialPiecesList_;
    std::array<bool, BOARD_COLS> dropSoundPlayedCols_{};
    int fillingPiecesCount_ = 0;
    int clearBoardPiecesCount_ = 0;
    int pendingEffects_ = 0;
    // Holds the bolts, bombers, projectiles and marks, which a reset must stop.
    Handle<Group> missiles_;
    // The pieces of a shuffle or a rotation, while they are between cells.
    std::vector<std::unique_ptr<LinkUpPiece>> travelling_;
    // Shuffles in a row that left no move.
    int noMovesCount_ = 0;
    // Shuffles since the player last had a turn, also those whose matches ended on a board without a move.
    int shufflesSinceTurn_ = 0;
    Task shuffleVerdict_;
    bool isShuffleWaiting_ = false;
    bool isGameOverWaiting_ = false;
    Lifetime pending_;
};

} // namespace quorble
