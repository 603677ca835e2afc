/*
 * Routes touch phases to the down, move and up handlers that an engine supplies, and holds the
 * moves that are not tied to one control scheme: firing a special piece, turning the board, the
 * delayed hint and the tutorial steps. The shared state is selectedIndex_: the handlers set it,
 * and fireAt also parks a piece there while the arcade dialog is open. The tutorial goes from
 * startTutorial through continueTutorial to doneTutorial, which lets the level clock run again and
 * saves the flag.
 */
#include "game/match3-engine.h"

namespace quorble {

namespace {

constexpr Millis AUTO_HINT_DELAY = 5000;
// Longer than the poll that starts the level, whose clock this then stops for the whole tutorial.
constexpr Millis TUTORIAL_CLOCK_STOP_DELAY = 200;

} // namespace

void Match3::processTouch(platform::TouchPhase phase, Point point) {
    if (phase == platform::TouchPhase::began) {
        processTouchesDown(point);
    } else if (phase == platform::TouchPhase::moved) {
        processTouchesMove(point);
    } else if (phase == platform::TouchPhase::ended) {
        processTouchesUp(point);
    }
}

void Match3::resetTouch(Deselect deselect) {
    if (deselect == Deselect::yes && selectedIndex_) {
        coreEngine().deselectCellAtIndex(*selectedIndex_);
    }
    selectedIndex_.reset();
}

void Match3::resumeAutoHint() {
    pauseAutoHint();
    autoHintTimer_ = after(AUTO_HINT_DELAY, [this] { showHint(); });
}

void Match3::fireAt(Point point) {
    const auto index = needs_.geometry.cellAt(point);
    if (!index || (isShowingFirstTutorial() && !needs_.tutorial.isValidStep3(point))) {
        return;
    }
    // The tutorial is tested first because showArcadeDialog has effects: it marks the dialog as
    // shown and pauses the game.
    if (isShowingFirstTutorial() && showArcadeDialog()) {
        // The piece fires when the dialog closes.
        selectedIndex_ = index;
        return;
    }
    activateSpecialPieceAtIndex(*index);
    resumeAutoHint();
}

// False means that no dialog opened and the callback will not run, so the caller has to go on by
// itself.
bool Match3::showArcadeDialog() {
    return needs_.levelManager.isInArcadeMode() &&
           needs_.arcadeManager.showDialogMessage([this] { onArcadeDialogClosed(); });
}

void Match3::onArcadeDialogClosed() {
    if (!isShowingFirstTutorial()) {
        boardFilledPart2();
    } else if (selectedIndex_) {
        activateSpecialPieceAtIndex(*selectedIndex_);
    }
}

void Match3::activateSpecialPieceAtIndex(BoardIndex index) {
    doneTutorial();
    coreEngine().activateSpecialPieceAtIndex(index);
    // An empty selection equals no index, so firing a piece that was not selected leaves the touch
    // state alone.
    if (selectedIndex_ == index) {
        resetTouch(Deselect::yes);
    }
}

bool Match3::rotateBoard(BoardIndex index, int size) {
    hideHint();
    if (!board().isStateReady()) {
        return false;
    }
    resetTouch(Deselect::yes);
    const bool didRotate = coreEngine().rotateBoard(index, size);
    if (didRotate) {
        needs_.comboTracker.reset();
    }
    continueTutorial();
    needs_.linkUpAudio.playMatch3SpinningSound();
    return didRotate;
}

void Match3::startTutorial() {
    continueTutorial();
    after(TUTORIAL_CLOCK_STOP_DELAY, [this] { needs_.levelManager.pauseLevel(); });
}

void Match3::continueTutorial() {
    // A board that is to be shuffled or cleared first cannot carry the next step yet.
    if (isShowingFirstTutorial() && board().isBoardReady() && !needs_.tutorial.start()) {
        doneTutorial();
    }
}

void Match3::resetTutorialForCurrentStep() {
    if (needs_.tutorial.shownStep() > 0) {
        needs_.tutorial.showTutForCurrentStep();
    }
}

void Match3::doneTutorial() {
    // Without this test every special piece fired later would resume the clock and write a save.
    if (!isShowingFirstTutorial()) {
        return;
    }
    needs_.tutorial.done();
    needs_.levelManager.resumeLevel();
    needs_.state.setFlag(StateFlag::showedTutorial, true);
    needs_.gameData.saveState(needs_.state);
}

} // namespace quorble
