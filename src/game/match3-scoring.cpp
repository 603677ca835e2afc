/*
 * Turns what happens on the board into sounds, points, combo steps and a delayed refill, and tests
 * newly appeared pieces for matches. Reports arrive at piecesDestroyed, which hands each count to
 * awardPlayer; a match found by the delayed check is destroyed and reported the same way. Stone
 * questions are passed on to the arcade manager.
 */
#include "game/match3-engine.h"

namespace quorble {

namespace {

// Counted from the last of a burst of destructions.
constexpr Millis REFILL_DELAY = 500;
constexpr Millis NEW_PIECE_CHECK_DELAY = 400;

} // namespace

void Match3::piecesDestroyed(const DestroyReport& report) {
    if (isStone(report.matchedValue)) {
        needs_.linkUpAudio.playStoneDestroySound();
    } else {
        needs_.linkUpAudio.playPieceDestroySound();
    }
    if (report.isMatch) {
        pauseTutorial();
    }
    // Each report restarts the wait: with destructions at 0 and 300 ms the pieces drop once, at
    // 800 ms.
    refillTimer_.cancel();
    refillTimer_ = after(REFILL_DELAY, [this] { coreEngine().dropPieces(); });
    // Each run of a match is scored by itself. Counts of 3, 0 and 4 give two awards, and outside
    // endless mode also two combo steps.
    for (const int count : report.counts) {
        if (count > 0) {
            awardPlayer(count, report.isMatch);
        }
    }
}

void Match3::awardPlayer(int count, bool isMatch) {
    // Pieces destroyed without a match still earn points, but count as 0 matched pieces and leave
    // the combo alone.
    needs_.levelManager.pointsAwarded(needs_.pointsManager.trackPoints(count), isMatch ? count : 0);
    if (isMatch && !needs_.levelManager.isInEndlessMode()) {
        ComboTracker& combo = needs_.comboTracker;
        combo.trackCombo();
        needs_.levelManager.comboAwarded(combo.calculatePoints(SCORE_PER_COMBO), combo.getComboCount());
    }
}

void Match3::notifyProgress(CheckLevelUp check) {
    if (!needs_.levelManager.isInArcadeMode()) {
        return;
    }
    const int progress = needs_.pointsManager.getProgress();
    needs_.levelManager.progressUpdate(progress);
    if (check == CheckLevelUp::yes && progress >= 100) {
        prepareLevelUp();
    }
}

void Match3::specialPieceAppearedAtIndex(BoardIndex index, PieceValue value) {
    // A piece above an empty cell is looked at when it lands; one in the bottom row never falls.
    const BoardIndex below = index + STEP_DOWN;
    const bool joinsRuns = value == MULTI_COLOR_PIECE_VALUE || isStone(value);
    // The range test comes first, since below the bottom row there is no cell to ask.
    if (joinsRuns && (!isValidPieceIndex(below) || !board().cell(below).isEmpty())) {
        after(NEW_PIECE_CHECK_DELAY, [this, index] { checkMatchWhenMultiColorPieceAppeared(index); });
    }
}

void Match3::checkMatchWhenMultiColorPieceAppeared(BoardIndex index) {
    // Asked again because the level may have ended, or the cell changed, during the delay.
    if (!board().isInPlay() || needs_.levelManager.isGameOver() || !board().cell(index).isReady()) {
        return;
    }
    if (const auto match = board().checkMatch(index)) {
        coreEngine().destroyPieces(*match);
        piecesDestroyed({.isMatch = true, .counts = match->directionCount});
    }
}

PieceValue Match3::getGenStonesValue(PieceValue matchedValue, int longest) const {
    return needs_.arcadeManager.getGenStonesValue(matchedValue, longest);
}

bool Match3::reportStonesDestroyed(PieceValue stone, int count) {
    return needs_.arcadeManager.reportStonesDestroyed(stone, count);
}

} // namespace quorble
