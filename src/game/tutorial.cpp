/*
 * Lays a tutorial step over the board: a dark mask that leaves the cells to touch uncovered, an
 * arrow or a hand, and a line of text. `init` comes first and draws nothing; `start` then picks
 * the next step that the board allows, and `wait` takes it down so that another `start` moves on.
 * `step_` keeps the last step tried, and an empty `group_` marks the tutorial as waiting. The
 * touch checks depend on both, so they refuse every touch between steps.
 */
#include "game/tutorial.h"

#include "platform/text.h"
#include "vek/vek-utils.h"

#include <algorithm>

namespace quorble {

namespace {

constexpr int POWER_UP_STEP = 3;

constexpr Size CELL_SIZE{BOARD_CELL_WIDTH, BOARD_CELL_HEIGHT};
constexpr Point HALF_CELL{BOARD_CELL_WIDTH / 2, BOARD_CELL_HEIGHT / 2};
constexpr Color SHADE_COLOR{0, 0, 0, 0.9};
constexpr Size HAND_SIZE{55, 64};
constexpr Point HAND_OFFSET{30, 30};
constexpr double TEXT_BAR_HEIGHT = 40;
constexpr double FONT_SIZE = 15;

struct Arrow {
    std::string_view frame;
    double rotation;
};

// For steps 1 and 2.
constexpr std::array<Arrow, 2> SWAP_ARROWS{{{"TUTORIAL-ARROW-2", 0}, {"TUTORIAL-ARROW-2", 90}}};
constexpr std::array<Arrow, 2> SLIDER_ARROWS{{{"TUTORIAL-ARROW-3", 0}, {"TUTORIAL-ARROW-4", -90}}};

constexpr std::string_view SWAP_TEXT =
    "Using your finger, swap the piece from the start to the end of the arrow.";
constexpr std::string_view SLIDER_TEXT =
    "Using your finger, slide the piece from the start to the end of the arrow.";
constexpr std::string_view POWER_UP_TEXT = "Double tap to use a power up.";

} // namespace

Tutorial::Tutorial(EngineType engineType, const BoardGeometry& geometry, const GameFonts& fonts,
                   Datablock& datablock, Graphics& graphics)
    : engineType_(engineType),
      geometry_(geometry),
      fonts_(fonts),
      datablock_(datablock),
      graphics_(graphics) {}

void Tutorial::init(Group& effectsLayer, TutorialInfo tutInfo, const LinkUp& board) {
    done();
    datablock_.loadTutorialAssets();
    hand_ = graphics_.loadPicture("images/tutorial/hand-1.png");
    tutGroup_ = effectsLayer.add<Group>();
    tutInfo_ = std::move(tutInfo);
    board_ = &board;
    step_ = 0;
}

void Tutorial::addInfo(const IndexList& cells) {
    // Step 3's cells are the third entry, so the list is full at three and later calls change
    // nothing.
    if (tutInfo_.indices.size() < POWER_UP_STEP) {
        tutInfo_.indices.push_back(cells);
    }
}

bool Tutorial::start() {
    if (!isWaiting()) {
        return true;
    }
    // The refill is random, and may have spoilt a move or used up the power-up.
    while (step_ < POWER_UP_STEP) {
        // The step goes up before the look-up, so the loop leaves `step_` at 3 when neither move
        // would match. `moveOf(3)` is empty, so step 3 is left to the power-up search below.
        const auto move = moveOf(++step_);
        if (move && board_->wouldMatch(move->from, move->to)) {
            showTutForCurrentStep();
            return true;
        }
    }
    const auto powerUp = board_->getPowerupIndexForTutorial();
    if (powerUp) {
        // Grows the list if step 3 has no cells yet, and otherwise replaces those given earlier
        // with the power-up's present cell. `showTutForCurrentStep` reads entry `step_ - 1`, here
        // 2.
        tutInfo_.indices.resize(POWER_UP_STEP);
        tutInfo_.indices.back() = {*powerUp};
        showTutForCurrentStep();
    }
    return powerUp.has_value();
}

void Tutorial::showTutForCurrentStep() {
    wait();
    group_ = tutGroup_->add<Group>();
    const IndexList& uncovered = tutInfo_.indices.at(step_ - 1);
    addMask(uncovered);
    if (const auto move = moveOf(step_)) {
        addArrow(*move);
        addTextBar(isSliderEngine(engineType_) ? SLIDER_TEXT : SWAP_TEXT);
    } else {
        addHand(uncovered.front());
        addTextBar(POWER_UP_TEXT);
    }
}

void Tutorial::hideArrow() {
    if (arrow_) {
        arrow_->isVisible = false;
    }
}

std::optional<CellMove> Tutorial::moveOf(int step) const {
    if (step == 1) {
        return CellMove{tutInfo_.index1, tutInfo_.desIndex1};
    }
    return step == 2 ? std::optional(CellMove{tutInfo_.index2, tutInfo_.desIndex2}) : std::nullopt;
}

bool Tutorial::isValidTouch(Point point) const {
    const auto move = taughtMove();
    const BoardIndex touched = geometry_.getPieceIndex(point);
    return move && (touched == move->from || touched == move->to);
}

bool Tutorial::isValidStep3(Point point) const {
    // The step is tested first: the last entry is sure to hold the power-up's cell only while step
    // 3 is on screen.
    return shownStep() == POWER_UP_STEP &&
           Vek::isTouchAtObjectEx(CELL_SIZE, geometry_.getPiecePos(tutInfo_.indices.back().front()), point);
}

// In every step the uncovered rows follow one another, and each is uncovered in one stretch.
void Tutorial::addMask(const IndexList& uncovered) {
    // The origin is the screen's centre, with y growing downwards, so the shades run from
    // `-corner` to `corner`.
    const Point corner{geometry_.viewable.width / 2, geometry_.viewable.height / 2};
    double shadedDownTo = -corner.y;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        IndexList stretch;
        std::ranges::copy_if(uncovered, std::back_inserter(stretch),
                             [row](BoardIndex at) { return at.row == row; });
        if (stretch.empty()) {
            continue;
        }
        const auto [first, last] = std::ranges::minmax(stretch, {}, &BoardIndex::col);
        const Point topLeft = geometry_.getPiecePos(first) - HALF_CELL;
        const Point bottomRight = geometry_.getPiecePos(last) + HALF_CELL;
        // For uncovered columns 2 to 4 these shade everything above the row, then the parts left
        // of column 2 and right of column 4. The next uncovered row goes on from this one's lower
        // edge.
        addShade({-corner.x, shadedDownTo}, {corner.x, topLeft.y});
        addShade({-corner.x, topLeft.y}, {topLeft.x, bottomRight.y});
        addShade({bottomRight.x, topLeft.y}, {corner.x, bottomRight.y});
        shadedDownTo = bottomRight.y;
    }
    addShade({-corner.x, shadedDownTo}, corner);
}

void Tutorial::addShade(Point topLeft, Point bottomRight) {
    const Point extent = bottomRight - topLeft;
    // Adjoining rows leave a strip of no height between them, and a stretch that reaches the
    // screen's edge one of no width.
    if (extent.x > 0 && extent.y > 0) {
        group_->addAt<platform::Rectangle>(midpoint(topLeft, bottomRight), Size{extent.x, extent.y},
                                           SHADE_COLOR);
    }
}

void Tutorial::addArrow(CellMove move) {
    // Reached for steps 1 and 2 alone, as `moveOf` gives no other step a move; step 3 would index
    // past the two arrows.
    const Arrow& arrow = (isSliderEngine(engineType_) ? SLIDER_ARROWS : SWAP_ARROWS)[step_ - 1];
    const Point centre = midpoint(geometry_.getPiecePos(move.from), geometry_.getPiecePos(move.to));
    arrow_ = group_->addAt<Image>(centre, datablock_.tutorialFrame(arrow.frame));
    arrow_->rotation = arrow.rotation;
}

void Tutorial::addHand(BoardIndex powerUp) {
    group_->addAt<Image>(geometry_.getPiecePos(powerUp) + HAND_OFFSET, hand_, HAND_SIZE);
}

void Tutorial::addTextBar(std::string_view text) {
    const Size screen = geometry_.viewable;
    // On a screen 480 high the centre is at 220, so the bar covers 200 to 240, the bottom edge.
    const Point centre{0, (screen.height - TEXT_BAR_HEIGHT) / 2};
    group_->addAt<platform::Rectangle>(centre, Size{screen.width, TEXT_BAR_HEIGHT}, SHADE_COLOR);
    group_->addAt<Text>(
        centre, graphics_, std::string(text),
        platform::TextStyle{.font = {fonts_.DIALOG_TEXT_FONT, FONT_SIZE}, .width = screen.width});
}

} // namespace quorble
