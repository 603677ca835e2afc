#pragma once

#include "board/linkup-slider-engine.h"
#include "game/match3-engine.h"

#include <optional>
#include <string_view>

namespace quorble {

// The slider controls: drag a whole row or column, which wraps round the board's edge. A line that makes no
// match when it is let go travels home.
class SliderEngine final : public Match3 {
public:
    SliderEngine(const Needs& needs, const LinkUp::Needs& boardNeeds);

    // A label that nothing shows.
    static constexpr std::string_view engineName = "Match 3 engine : Slider";

    void processTouchesTap(Point point, int numTaps) override;
    // Prints the values of a line on the console.
    void showPieces(const Line& line) const;

private:
    // Exists from the choice of a line until its matches go off or its pieces are home.
    struct Slide {
        BoardIndex grabbed;
        Axis axis = Axis::horizontal;
        // Above 0 once the line has been let go without a match.
        int cellResetSlideCount = 0;

        Line line() const { return lineThrough(grabbed, axis); }
    };

    LinkUp& coreEngine() override { return coreEngine_; }
    const LinkUp& coreEngine() const override { return coreEngine_; }
    void processTouchesDown(Point point) override;
    void processTouchesMove(Point point) override;
    void processTouchesUp(Point point) override;
    void showHint() override;
    void forgetMoves() override { slide_.reset(); }
    void prepareLevelUp() override;
    void timerElapsed() override;
    bool allowCreateLockedPieceInLevel(int limit, int levelIncrease, int lockedCount) const override;
    // Nothing swaps here.
    void swapInterrupted(BoardIndex) override {}

    // dragging
    bool isOnTaughtLine(BoardIndex index) const;
    void chooseLine(BoardIndex selected, Point movement);
    void follow(const Slide& slide, Point movement);
    void moveWithWrap(LinkUpPiece& piece, const SlideTrack& track, double distance) const;
    void stepLine(Line line, double direction);

    // letting go
    void endSlide(Slide slide);
    void snapLine(const Slide& slide);
    void resetBoardIndexPiece(const Slide& slide);
    void resetSlide(Slide slide);
    void cellResetSlide();

    LinkUpPiece& pieceAt(BoardIndex index) { return *coreEngine_.cell(index).piece; }

    LinkUpSlider coreEngine_;
    std::optional<Slide> slide_;
    // The finger's last point on the board.
    Point lastSlidePos_;
    bool allowPlaySoundLockedPiece_ = false;
};

} // namespace quorble
