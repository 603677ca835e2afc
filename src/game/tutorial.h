#pragma once

#include "board/linkup-engine.h"
#include "resources/datablock.h"

#include <optional>
#include <string_view>

namespace quorble {

// The three steps laid over the first game's board: two moves, and firing a power-up.
class Tutorial {
public:
    Tutorial(EngineType engineType, const BoardGeometry& geometry, const GameFonts& fonts,
             Datablock& datablock, Graphics& graphics);

    // Shows nothing yet.
    void init(Group& effectsLayer, TutorialInfo tutInfo, const LinkUp& board);
    // Adds the cells of step 3, once.
    void addInfo(const IndexList& cells);
    // A waiting tutorial goes on to the next step that the board allows. False when there is none.
    bool start();
    void showTutForCurrentStep();
    // Takes the step off the screen while the board moves.
    void wait() { group_.remove(); }
    void done() { tutGroup_.remove(); }
    void hideArrow();

    // From `init` to `done`.
    bool isShowing() const { return static_cast<bool>(tutGroup_); }
    bool isWaiting() const { return !group_; }
    // The step on screen; 0 while waiting.
    int shownStep() const { return isWaiting() ? 0 : step_; }
    bool isStep1() const { return isShowing() && step_ == 1; }
    bool isStep2() const { return isShowing() && step_ == 2; }
    bool isStep3() const { return isShowing() && step_ == 3; }

    // The move that the step on screen teaches. A waiting tutorial takes none.
    std::optional<CellMove> taughtMove() const { return moveOf(shownStep()); }
    bool isValidTouch(Point point) const;
    bool isValidStep3(Point point) const;

private:
    std::optional<CellMove> moveOf(int step) const;
    void addMask(const IndexList& uncovered);
    void addShade(Point topLeft, Point bottomRight);
    void addArrow(CellMove move);
    void addHand(BoardIndex powerUp);
    void addTextBar(std::string_view text);

    EngineType engineType_;
    const BoardGeometry& geometry_;
    const GameFonts& fonts_;
    Datablock& datablock_;
    Graphics& graphics_;

    const LinkUp* board_ = nullptr;
    TutorialInfo tutInfo_;
    int step_ = 0;
    Handle<Group> tutGroup_;
    // The current step's display.
    Handle<Group> group_;
    Handle<Image> arrow_;
    PicturePtr hand_;
};

} // namespace quorble
