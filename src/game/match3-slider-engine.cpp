/*
 * Lets the finger drag a whole row or column and settles the line when it is let go. A touch down
 * selects a cell, the first clear movement picks the line in chooseLine, and follow then moves the
 * drawn pieces while stepLine turns the board's cells after them. On release endSlide either sets
 * off the matches or gives the pieces back to their cells and sends them home, where the last
 * arrival closes the slide. The slide in progress lives in slide_, and the paths that finish one
 * also call endSlide on the core engine, to match the startSlide in chooseLine.
 */
#include "game/match3-slider-engine.h"

#include "platform/console.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quorble {

namespace {

// The place in a line whose piece is watched for the line's next step.
constexpr int PROBE = 4;

Axis axisOf(CellMove move) {
    return move.from.row == move.to.row ? Axis::horizontal : Axis::vertical;
}

} // namespace

SliderEngine::SliderEngine(const Needs& needs, const LinkUp::Needs& boardNeeds)
    : Match3(needs, EngineType::slider), coreEngine_(boardNeeds) {}

void SliderEngine::processTouchesDown(Point point) {
    if (!coreEngine_.isBoardReady() || !needs_.geometry.touchArea().contains(point)) {
        return;
    }
    hideHint();
    pauseAutoHint();
    if (const auto touched = needs_.geometry.cellAt(point)) {
        if (isOnTaughtLine(*touched)) {
            needs_.tutorial.hideArrow();
        }
        selectedIndex_ = touched;
        lastSlidePos_ = point;
        // Allows the locked sound once for this touch; chooseLine may meet the same lock on many
        // moves.
        allowPlaySoundLockedPiece_ = true;
    }
}

void SliderEngine::processTouchesMove(Point point) {
    if (!selectedIndex_ || !needs_.geometry.touchArea().contains(point)) {
        return;
    }
    // The last point is updated even when no line gets chosen, so movement that was too undecided
    // to pick an axis is not added up. The movement that does pick the line also drags it, in this
    // same call.
    const Point movement = point - std::exchange(lastSlidePos_, point);
    if (!slide_) {
        chooseLine(*selectedIndex_, movement);
    }
    if (slide_) {
        follow(*slide_, movement);
    }
}

void SliderEngine::processTouchesUp(Point /*point*/) {
    // A count above 0 means the pieces are already travelling home, and that trip must not be
    // ended twice.
    if (slide_ && slide_->cellResetSlideCount == 0) {
        const Slide slide = *slide_;
        // Cleared before endSlide, which may store the slide again for the way home; clearing it
        // afterwards would strand the pieces' callbacks.
        slide_.reset();
        resumeAutoHint();
        resetTouch(Deselect::no);
        endSlide(slide);
    }
}

void SliderEngine::processTouchesTap(Point point, int numTaps) {
    // A line left in mid-drag by a cancelled touch still needs its selection.
    if (numTaps == 2 && !slide_) {
        fireAt(point);
    }
}

void SliderEngine::showPieces(const Line& line) const {
    std::string values;
    for (const BoardIndex at : line) {
        values.append(values.empty() ? "" : " ").append(std::to_string(coreEngine_.cell(at).value));
    }
    needs_.console.print(values);
}

bool SliderEngine::isOnTaughtLine(BoardIndex index) const {
    const auto move = needs_.tutorial.taughtMove();
    return move && shareLine(index, move->from, axisOf(*move));
}

void SliderEngine::chooseLine(BoardIndex selected, Point movement) {
    if (isShowingFirstTutorial() && !isOnTaughtLine(selected)) {
        resetTouch(Deselect::no);
        return;
    }
    // Equal distances, also no movement at all, do not tell a row from a column, so the choice
    // waits for a later move.
    if (std::abs(movement.x) == std::abs(movement.y) || !coreEngine_.canStartSlide()) {
        return;
    }
    const Slide slide{selected,
                      std::abs(movement.x) > std::abs(movement.y) ? Axis::horizontal : Axis::vertical};
    if (coreEngine_.checkLockPiece(selected, slide.axis, LinkUpSlider::Shake::yes)) {
        // The selection stays, so the same finger can still try the other axis.
        if (std::exchange(allowPlaySoundLockedPiece_, false)) {
            needs_.linkUpAudio.playLockedPieceSound();
        }
        return;
    }
    // Must happen before the first step: resetBoardIndexPiece relies on each piece knowing its own
    // starting cell.
    for (const BoardIndex at : slide.line()) {
        pieceAt(at).originIndex = at;
    }
    slide_ = slide;
    coreEngine_.startSlide();
}

// The pieces go with the finger; the board's line takes one step at most, and catches up over later moves.
void SliderEngine::follow(const Slide& slide, Point movement) {
    if (const auto taught = needs_.tutorial.taughtMove(); taught && axisOf(*taught) != slide.axis) {
        return;
    }
    const SlideTrack track(needs_.geometry, slide.axis);
    const double distance = track.along(movement);
    const Line line = slide.line();
    for (const BoardIndex at : line) {
        moveWithWrap(pieceAt(at), track, distance);
    }
    // Compares the piece now owned by the watched cell with that cell's place. With cells of 60,
    // an offset of 31 turns the line; the cell then owns the piece from behind, which stands at
    // -29, so the next step is due only after another 59 or more.
    const Point probeOffset = pieceAt(line[PROBE]).getPosition() - needs_.geometry.getPiecePos(line[PROBE]);
    if (std::abs(track.along(probeOffset)) > track.cell / 2) {
        stepLine(line, distance);
        coreEngine_.showHightlightMatchedPiece(slide.grabbed, slide.axis);
        needs_.linkUpAudio.playSlideSound();
    }
}

// A piece that is partly off the board has a twin at the other end, and takes its place once wholly off.
void SliderEngine::moveWithWrap(LinkUpPiece& piece, const SlideTrack& track, double distance) const {
    if (distance == 0) {
        return;
    }
    const double direction = distance > 0 ? 1 : -1;
    const double at = track.along(piece.getPosition()) + distance;
    const double toExit = distance > 0 ? track.highMargin - at : at - track.lowMargin;
    const double fromEntry = track.highMargin - track.lowMargin - toExit;
    const auto placed = [&](int boardsAhead) {
        return track.movedTo(piece.getPosition(), at + boardsAhead * direction * track.length);
    };
    piece.setPosition(placed(toExit < 0 ? -1 : 0));
    if (toExit >= 0 && toExit < track.cell) {
        // When the drag turns round, the exit becomes the entry: the piece at 480 then has a
        // fromEntry of 30, and the other branch keeps the twin at 0.
        piece.createFakePiece(getPiecesGroup()).setPosition(placed(-1));
    } else if (piece.fakePiece() != nullptr && fromEntry < track.cell) {
        piece.fakePiece()->setPosition(placed(1));
    } else {
        piece.deleteFakePiece();
    }
}

// Turns the board's line by one cell. Nothing is drawn.
void SliderEngine::stepLine(Line line, double direction) {
    if (direction == 0) {
        return;
    }
    if (direction > 0) {
        std::ranges::reverse(line);
    }
    // The swaps carry the first piece through to the far end. A B C becomes B A C and then B C A,
    // one cell backward; with the line reversed beforehand the same loop turns it forward.
    for (int i = 1; i < LINE_LENGTH; ++i) {
        coreEngine_.swapPiecesOfCells(line[i - 1], line[i]);
    }
}

// A run along the line is found, and awarded, once from each of its cells.
void SliderEngine::endSlide(Slide slide) {
    snapLine(slide);
    std::vector<MatchedObject> matches;
    // All cells are tested before any match goes off, so that each test sees the whole line.
    for (const BoardIndex at : slide.line()) {
        if (auto match = coreEngine_.checkMatch(at)) {
            matches.push_back(std::move(*match));
        }
    }
    if (matches.empty()) {
        needs_.linkUpAudio.playMatch3WrongMoveSound();
        needs_.comboTracker.misHit();
        resetBoardIndexPiece(slide);
        resetSlide(slide);
        return;
    }
    coreEngine_.endSlide();
    for (const MatchedObject& match : matches) {
        coreEngine_.setOff(match);
    }
}

void SliderEngine::snapLine(const Slide& slide) {
    coreEngine_.disLightMatchedPieces();
    for (const BoardIndex at : slide.line()) {
        pieceAt(at).snapToCell();
    }
}

// Gives every piece back to the cell it held when the line was chosen. Nothing is drawn.
void SliderEngine::resetBoardIndexPiece(const Slide& slide) {
    for (const BoardIndex at : slide.line()) {
        // Each swap sends the piece found here to its own cell, so the loop ends. Cells 0, 1, 2
        // holding the pieces of 2, 0, 1 become 1, 0, 2 and then 0, 1, 2. This needs the starting
        // cells to be all different and on this line, as chooseLine sets them.
        while (pieceAt(at).originIndex != at) {
            coreEngine_.swapPiecesOfCells(at, pieceAt(at).originIndex);
        }
    }
}

void SliderEngine::resetSlide(Slide slide) {
    const SlideTrack track(needs_.geometry, slide.axis);
    // The cells have their own pieces again, but the pieces are still drawn where they were let
    // go, which tells the direction.
    const bool wasDraggedForward = track.along(pieceAt(slide.grabbed).getPosition()) >
                                   track.along(needs_.geometry.getPiecePos(slide.grabbed));
    // The count and slide_ are in place before the first piece sets out, because cellResetSlide
    // works on them.
    slide.cellResetSlideCount = LINE_LENGTH;
    slide_ = slide;
    for (const BoardIndex at : slide.line()) {
        pieceAt(at).resetSlide(slide.axis, wasDraggedForward, [this] { cellResetSlide(); });
    }
}

void SliderEngine::cellResetSlide() {
    // Arrivals are ignored when the slide was called off on the way, and only the last piece of
    // the line goes past this test.
    if (!slide_ || --slide_->cellResetSlideCount > 0) {
        return;
    }
    slide_.reset();
    coreEngine_.endSlide();
    resetTutorialForCurrentStep();
    coreEngine_.doubleCheckEngineState();
}

// A Zen level can end at any moment of a slide, which is then called off without a miss.
void SliderEngine::prepareLevelUp() {
    if (const auto slide = std::exchange(slide_, std::nullopt)) {
        // The cells get their pieces back before the snap, so the snap puts them straight home. In
        // endSlide the snap comes first, as the pieces are then to be seen travelling back.
        resetBoardIndexPiece(*slide);
        snapLine(*slide);
        coreEngine_.endSlide();
    }
    Match3::prepareLevelUp();
}

// A dragged line stays as it stands, untested.
void SliderEngine::timerElapsed() {
    // A line already on its way home is left to close itself through cellResetSlide.
    if (slide_ && slide_->cellResetSlideCount == 0) {
        snapLine(*slide_);
        slide_.reset();
        coreEngine_.endSlide();
    }
    Match3::timerElapsed();
}

void SliderEngine::showHint() {
    if (coreEngine_.isBoardReady()) {
        coreEngine_.showSlideModeHint();
    }
}

bool SliderEngine::allowCreateLockedPieceInLevel(int limit, int levelIncrease, int lockedCount) const {
    const LevelManager& levels = needs_.levelManager;
    // Endless play allows one locked piece for each full ZEN_LEVEL_TIME. Elsewhere, level 7 with
    // an increase of 3 and a limit of 5 allows 2, so a third is refused; levelIncrease must not be
    // 0.
    const int allowed = levels.isInEndlessMode()
                            ? needs_.endlessModeManager.getElapseTime() / ZEN_LEVEL_TIME
                            : std::min(levels.getCurrentLevelNo() / levelIncrease, limit);
    return engineControl == ENGINE_CONTROL_SLIDE && !levels.isInScorePanicMode() && lockedCount < allowed;
}

} // namespace quorble
