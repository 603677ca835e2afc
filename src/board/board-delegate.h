#pragma once

#include "app/game-mode.h"
#include "board/match-rules.h"

namespace quorble {

struct DestroyReport {
    // False for the work of a special piece, which has a single count.
    bool isMatch = false;
    SlotCounts counts{};
    // The value of a match's first slot.
    PieceValue matchedValue = EMPTY_VALUE;
};

// The board's owner: all that the board knows of the game, and all that it reports.
class BoardDelegate {
public:
    virtual ~BoardDelegate() = default;

    virtual int getPiecesGroup() const = 0;
    virtual GameMode getGameMode() const = 0;
    virtual bool isAutoHintOn() const = 0;
    virtual bool allowCreateLockedPieceInLevel(int limit, int levelIncrease, int lockedCount) const = 0;

    // The stone that a match leaves, or 0. Both are asked only while stones are enabled.
    virtual PieceValue getGenStonesValue(PieceValue matchedValue, int longest) const = 0;
    // Answers whether the level's stones are all collected.
    virtual bool reportStonesDestroyed(PieceValue stone, int count) = 0;

    virtual bool isShowingFirstTutorial() const = 0;
    virtual bool isTutorialStep1() const = 0;
    virtual void addInfoIndice(const IndexList& cells) = 0;
    virtual void continueTutorial() = 0;

    virtual void boardFilled() = 0;
    // The owner answers, a moment after the last of these, with `dropPieces`.
    virtual void piecesDestroyed(const DestroyReport& report) = 0;
    virtual void specialPieceAppearedAtIndex(BoardIndex index, PieceValue value) = 0;
    // An effect has destroyed this cell's piece in the middle of a swap.
    virtual void swapInterrupted(BoardIndex index) = 0;
    virtual void bombExploded() = 0;
    virtual void freezeLevelTimer(int seconds) = 0;

    virtual void dimBackground() = 0;
    // The owner answers with `prepareShuffleBoard`, and later `shuffleBoard`.
    virtual void noVailableMoves() = 0;
    virtual void doneNoMoves() = 0;

    virtual void prepareLevelUp() = 0;
    virtual void readyForLevelUp() = 0;
    virtual void notifyLevelUp() = 0;
    virtual void boardCleared() = 0;
    virtual void readyForGameOver() = 0;
};

} // namespace quorble
