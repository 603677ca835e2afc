/*
 * Plays the tutorial that a first game opens with, checking its steps, its drawing, its hold on
 * the clock and its return after a restart. FirstGame wraps the cycle the tests share: open() a
 * mode, wait until a step is shown, take it, and wait through the cascade for the next. Steps 1
 * and 2 are moves that depend on the control scheme, and step 3 is a double tap on a power up.
 * What is uncovered and where arrows lie is worked out from the drawing commands, not from the
 * tutorial's own data.
 */
#include "game/play-test.h"

#include <cmath>
#include <numbers>
#include <variant>

namespace quorble::test {
namespace {

// Shades are recognised by exact equality with this colour. If the drawn colour differed at all,
// uncoveredCells() would find no shade and report the whole board as uncovered.
constexpr Color SHADE{0, 0, 0, 0.9};

// A picture as it was drawn.
struct Drawn {
    Size size;
    // Degrees, clockwise.
    double turn = 0;
};

class FirstGame : public PlayTest {
protected:
    // Answers 0 when no step is shown, which is so both while a cascade runs between steps and
    // after the end. isTutorialOver() tells the two apart.
    int step() { return game().tutorial.shownStep(); }
    bool isTutorialOver() { return !game().tutorial.isShowing(); }
    // Only 1 selects the first move, and any other number gives the second. The schemes differ in
    // reach: the first move goes from row 1 to row 2 when swapping, but on to row 3 when sliding.
    CellMove taughtMove(int ofStep) const {
        if (isSlider()) {
            return ofStep == 1 ? CellMove{{1, 3}, {3, 3}} : CellMove{{4, 1}, {4, 4}};
        }
        return ofStep == 1 ? CellMove{{1, 3}, {2, 3}} : CellMove{{3, 2}, {3, 3}};
    }
    void open(GameMode mode) {
        launchToMenu();
        enterGame(mode);
    }
    void waitForNextStep() {
        // Returns at once if a step is still shown, so it belongs after a move that has already
        // hidden the last one. The end of the tutorial counts too, since no further step would
        // come.
        ASSERT_TRUE(waitUntil([this] { return step() > 0 || isTutorialOver(); }));
    }
    // A cell counts as uncovered when no shade lies on it, and as covered when one lies on all of it.
    IndexList uncoveredCells() {
        std::vector<Bounds> shades;
        for (const platform::DrawCommand& command : drawn()) {
            const auto* triangles = std::get_if<platform::DrawTriangles>(&command.shape);
            if (triangles && command.color == SHADE) {
                // Each shade is taken as the rectangle around its triangles, which is right as
                // long as the triangles fill that rectangle.
                const auto [left, right] = std::ranges::minmax(triangles->corners, {}, &Point::x);
                const auto [top, bottom] = std::ranges::minmax(triangles->corners, {}, &Point::y);
                shades.push_back({left.x, top.y, right.x - left.x, bottom.y - top.y});
            }
        }
        // The corners tested lie 1 inside the cell's edges, so a neighbour's shade that ends
        // exactly on the shared edge does not count.
        constexpr double inset = BOARD_CELL_WIDTH / 2 - 1;
        IndexList uncovered;
        for (const BoardIndex at : ALL_CELLS) {
            int shaded = 0;
            for (const Point corner :
                 {Point{-inset, -inset}, {inset, -inset}, {inset, inset}, {-inset, inset}}) {
                const Point point = game().vek.centerPos(rig().centreOf(at) + corner);
                shaded +=
                    std::ranges::any_of(shades, [point](Bounds shade) { return shade.contains(point); });
            }
            // A count of 1 to 3 would be a shade that cuts through the cell, which is neither of
            // the two states and fails here.
            EXPECT_TRUE(shaded == 0 || shaded == 4) << testing::PrintToString(at) << " is half covered";
            if (shaded == 0) {
                uncovered.push_back(at);
            }
        }
        return uncovered;
    }
    std::optional<Drawn> drawnAt(Point centre) {
        const Point wanted = game().vek.centerPos(centre);
        std::optional<Drawn> found;
        for (const platform::DrawCommand& command : drawn()) {
            if (const auto* picture = std::get_if<platform::DrawPicture>(&command.shape)) {
                const auto& [topLeft, topRight, bottomRight, bottomLeft] = picture->quad;
                // The middle of a diagonal is the picture's centre however it is turned, so
                // pictures can be found without knowing their angle.
                if (length(midpoint(topLeft, bottomRight) - wanted) < 0.01) {
                    // The top edge gives both width and turn. Since y grows downwards, an edge
                    // pointing straight down, (0, 1), gives 90 degrees, which is clockwise on the
                    // screen. If several pictures share the centre, the one drawn last is
                    // answered.
                    const Point top = topRight - topLeft;
                    found = Drawn{{length(top), length(bottomLeft - topLeft)},
                                  std::atan2(top.y, top.x) * 180 / std::numbers::pi};
                }
            }
        }
        return found;
    }
    platform::DrawList drawn() {
        platform::DrawList list;
        rig().runtime.draw(list);
        return list;
    }
    // Needs a step on show. With step 0 it would fall into the first branch and make the second
    // move, and at step 3 a board without a power up makes value() throw.
    void takeStep() {
        if (step() < 3) {
            moveAndJudge(taughtMove(step()));
        } else {
            player().doubleTap(board().getPowerupIndexForTutorial().value());
        }
    }
};
QUORBLE_IN_BOTH_SCHEMES(FirstGame);

TEST_P(FirstGame, TeachesThreeStepsOnAStoppedClockAndNeverAgain) {
    open(GAME_MODE_ARCADE);
    wait(3000);
    EXPECT_TRUE(showsText(isSlider() ? "slide the piece" : "swap the piece"));
    const auto dealt = values();
    // Back key, pause button and a move without a match are all tried during step 1. None may open
    // a dialog, change a cell or sound the wrong-move signal.
    rig().pressBackKey();
    rig().press("pause-button");
    moveAndJudge(MISSING_MOVE);
    EXPECT_FALSE(rig().overlay());
    EXPECT_EQ(values(), dealt);
    EXPECT_EQ(timesHeard("wrong-move"), 0);

    for (const int expected : {1, 2}) {
        ASSERT_EQ(step(), expected);
        takeStep();
        EXPECT_FALSE(showsText("Using your finger"));
        waitForNextStep();
    }
    EXPECT_TRUE(showsText("Double tap to use a power up."));
    const BoardIndex powerUp = board().getPowerupIndexForTutorial().value();
    // Picks a cell of row 7 that cannot be the power up: column 0 if the power up is in column 7,
    // and column 7 otherwise.
    player().doubleTap({7, powerUp.col == 7 ? 0 : 7});
    EXPECT_FALSE(rig().overlay());
    takeStep();
    wait(2000);
    EXPECT_TRUE(showsText("special 'brown garnet' gem"));
    EXPECT_EQ(timeLeft(), 210);

    // Read while the dialog is still open. The higher score further down shows that the power up
    // brings its points only after the dialog is closed.
    const int scoreBefore = score();
    pressInDialog("close-button");
    wait(1500);
    EXPECT_TRUE(isTutorialOver());
    EXPECT_GT(score(), scoreBefore);
    // The clock stood at 210 through the whole tutorial and the dialog. The 1.5 seconds after
    // closing take off one whole second.
    EXPECT_EQ(timeLeft(), 209);

    open(GAME_MODE_ARCADE);
    EXPECT_TRUE(isTutorialOver());
    EXPECT_FALSE(rig().overlay());
}

TEST_P(FirstGame, TakesNoMoveWhileItWaitsForACascade) {
    open(GAME_MODE_ENDLESS);
    takeStep();
    ASSERT_EQ(step(), 0);
    // Runs at every poll of waitUntil, so both taught moves are tried again and again for as long
    // as no step is shown. The state check covers sliding, the isSwapping check covers swapping.
    const auto tryMoves = [this] {
        if (step() == 0) {
            player().makeMove(taughtMove(1));
            player().makeMove(taughtMove(2));
            EXPECT_NE(board().state(), LINKUP_STATE_SLIDING);
            EXPECT_FALSE(board().cell({3, 3}).isSwapping || board().cell({1, 3}).isSwapping);
        }
        return step() > 0;
    };
    ASSERT_TRUE(waitUntil(tryMoves));
    // One of the attempts getting through could have spoilt the second step or skipped it.
    EXPECT_EQ(step(), 2);
}

// A refill spoils a step only rarely, so the tutorial is given a second move that never matches.
TEST_P(FirstGame, PassesOverASpoiltMoveAndEndsWhenThereIsNoPowerUp) {
    for (const bool makesPowerUp : {true, false}) {
        open(GAME_MODE_SCORE_PANIC);
        wait(500);
        // The first taught move leaves a power up behind and the second does not, which decides
        // whether there is anything to show at step 3.
        const CellMove first = taughtMove(makesPowerUp ? 1 : 2);
        const auto [from, to] = MISSING_MOVE;
        Group layer;
        game().tutorial.init(layer, {first.from, first.to, from, to, {{first.from}, {from}}}, board());
        ASSERT_TRUE(game().tutorial.start());
        moveAndJudge(first);
        waitForNextStep();
        // With a power up the spoilt move is passed over and step 3 is shown, with the clock still
        // stopped and the tutorial not yet marked as seen. Without one the tutorial ends, is
        // marked as seen and lets the clock run.
        EXPECT_EQ(step(), makesPowerUp ? 3 : 0);
        EXPECT_EQ(game().state.flag(StateFlag::showedTutorial), !makesPowerUp);
        EXPECT_EQ(isClockRunning(), !makesPowerUp);
    }
}

TEST_P(FirstGame, KeepsTheClockStoppedForAPlayerWhoStartsAtOnce) {
    launchToMenu();
    ASSERT_TRUE(player().chooseGame(GAME_MODE_SCORE_PANIC, Start::newGame));
    // The finger comes before the level has been seen to be ready.
    for (int ms = 0; ms < 10'000 && step() == 0; ++ms) {
        wait(1);
    }
    ASSERT_FALSE(isClockRunning());
    player().drag(taughtMove(1));
    wait(1000);
    // The finger stays down for a second before it is lifted, so the level start goes on
    // underneath a move that is not finished.
    rig().touch(platform::TouchPhase::ended, rig().centreOf(taughtMove(1).to));
    waitForNextStep();
    wait(3000);
    EXPECT_EQ(timeLeft(), 260);
}

TEST_P(FirstGame, EachStepUncoversItsCellsAndPointsAtThem) {
    struct Step {
        EngineType scheme;
        IndexList uncovered;
        const char* arrow;
        double turn;
        // The arrow is centred halfway between these two.
        std::pair<BoardIndex, BoardIndex> between;
    };
    // Within a scheme the entries stand in the order of the steps, because the loop takes one step
    // for each entry it does not skip. The cells are listed in board order, as uncoveredCells()
    // collects them.
    const std::vector<Step> steps{
        {EngineType::swap,
         {{1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
         "TUTORIAL-ARROW-2",
         0,
         {{1, 3}, {2, 3}}},
        {EngineType::swap, {{3, 2}, {3, 3}, {4, 2}, {5, 2}}, "TUTORIAL-ARROW-2", 90, {{3, 2}, {3, 3}}},
        {EngineType::slider,
         {{1, 3}, {2, 3}, {3, 2}, {3, 3}, {3, 4}, {3, 5}},
         "TUTORIAL-ARROW-3",
         0,
         {{2, 3}, {2, 3}}},
        {EngineType::slider,
         {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}},
         "TUTORIAL-ARROW-4",
         -90,
         {{4, 1}, {4, 4}}},
    };
    open(GAME_MODE_ENDLESS);
    waitForNextStep();
    for (const Step& expected : steps) {
        if (expected.scheme != GetParam()) {
            continue;
        }
        SCOPED_TRACE(step());
        EXPECT_EQ(uncoveredCells(), expected.uncovered);
        const auto arrow = rig().findFrame(expected.arrow);
        ASSERT_TRUE(arrow);
        const auto [one, other] = expected.between;
        // A slide from row 1 to row 3 has its middle on row 2, so that entry names cell {2, 3}
        // twice. The swap from row 1 to row 2 has its middle on the edge between them.
        EXPECT_LT(length(*arrow - midpoint(rig().centreOf(one), rig().centreOf(other))), 0.01);
        ASSERT_TRUE(drawnAt(*arrow));
        EXPECT_NEAR(drawnAt(*arrow)->turn, expected.turn, 1e-9);
        takeStep();
        waitForNextStep();
    }
    ASSERT_EQ(step(), 3);
    const BoardIndex powerUp = board().getPowerupIndexForTutorial().value();
    EXPECT_EQ(uncoveredCells(), IndexList{powerUp});
    EXPECT_FALSE(showsFrame("TUTORIAL-ARROW-2") || showsFrame("TUTORIAL-ARROW-3") ||
                 showsFrame("TUTORIAL-ARROW-4"));
    const auto hand = drawnAt(rig().centreOf(powerUp) + Point{30, 30});
    ASSERT_TRUE(hand);
    EXPECT_NEAR(hand->size.width, 55, 1e-9);
    EXPECT_NEAR(hand->size.height, 64, 1e-9);
}

// A phone suspends an app before it may kill it; a crash leaves only the save that followed the deal.
TEST_P(FirstGame, ComesBackWithTheAppAndIsNeverDealtWithoutIt) {
    struct Leaving {
        GameMode mode;
        int stepsTaken;
        std::function<void()> leave;
        bool savesOnLeaving;
    };
    // The first two ways save on leaving and keep the score made so far. The killed game falls
    // back to the save made at the deal, so its score is 0 although two steps were taken.
    const std::vector<Leaving> ways{
        {GAME_MODE_SCORE_PANIC, 1, [this] { quit(); }, true},
        {GAME_MODE_ARCADE, 0, [this] { rig().runtime.systemEvent(platform::SystemEvent::suspend); }, true},
        {GAME_MODE_ENDLESS, 2, [this] { kill(); }, false},
    };
    for (const auto& [mode, stepsTaken, leave, savesOnLeaving] : ways) {
        SCOPED_TRACE(mode);
        // The running game has to go first, so that it cannot write its own state over the fresh
        // one, in which the tutorial has not been seen.
        kill();
        writeFile("state-data.vrd", PlayerState().record());
        open(mode);
        waitForNextStep();
        // Taken before the first step. Every way of leaving must lead back to this board and to
        // step 1, however many steps were taken.
        const auto tutorialBoard = values();
        for (int taken = 0; taken < stepsTaken; ++taken) {
            takeStep();
            waitForNextStep();
        }
        const int scoreLeft = savesOnLeaving ? score() : 0;
        leave();
        restartAndContinue(mode);
        waitForNextStep();
        EXPECT_EQ(step(), 1);
        EXPECT_EQ(values(), tutorialBoard);
        EXPECT_EQ(score(), scoreLeft);
        // Zen has its time of play in place of a countdown.
        const auto timeToGo = [&] {
            return mode == GAME_MODE_ENDLESS ? -game().endlessModeManager.getElapseTime() : timeLeft();
        };
        const int timeShown = timeToGo();
        wait(3000);
        EXPECT_EQ(timeToGo(), timeShown);

        // Stops early if a refill has left no power up, in which case the tutorial ends without
        // its third step.
        for (int taken = 0; taken < 3 && !isTutorialOver(); ++taken) {
            ASSERT_EQ(step(), taken + 1);
            takeStep();
            waitForNextStep();
        }
        if (mode == GAME_MODE_ARCADE) {
            pressInDialog("close-button");
        }
        ASSERT_TRUE(waitUntil([this] { return isTutorialOver(); }, 2000));
        // A little over a second, so that a clock shown in whole seconds must have moved by at
        // least one.
        wait(1100);
        EXPECT_LT(timeToGo(), timeShown);
        if (mode == GAME_MODE_SCORE_PANIC) {
            // The next level must get an ordinary board, with no step shown and the clock running.
            ASSERT_TRUE(playUntil([this] { return level() == 2; }));
            ASSERT_TRUE(waitForBoardOfLevel(2));
            wait(500);
            EXPECT_EQ(step(), 0);
            EXPECT_NE(values(), tutorialBoard);
            EXPECT_TRUE(isClockRunning());
        }
    }
}

} // namespace
} // namespace quorble::test
