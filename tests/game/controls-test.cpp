/*
 * Plays saved boards by touch and checks what each gesture does to score, combo, sounds and the
 * places of the pieces. A test lays out a picture with playSaved, makes a move, lets simulated
 * time pass and then reads the result, so each wait decides which stage of a move is seen. Sounds
 * are emptied by reading them, which is why they are often taken just before the act under test.
 * Controls holds what is true in both schemes, while Swapping and Sliding derive from it for the
 * timing and geometry peculiar to one engine.
 */
#include "game/play-test.h"

namespace quorble::test {
namespace {

using platform::TouchPhase;
using testing::Contains;
using testing::IsEmpty;

// A hint is detected by a rise in the number of live objects, so a test compares two counts taken
// while the board is at rest.
class Controls : public PlayTest {
protected:
    // On a board at rest nothing else comes or goes.
    int objects() { return rig().runtime.census().objects; }
};
QUORBLE_IN_BOTH_SCHEMES(Controls);

// Three pieces at ten and a first combo step of twenty make 50. The target shows 1000 - 30 = 970,
// so the combo's share counts for the score but not for the level. The double tap then earns 90,
// ten for each of nine pieces, and leaves the combo at 0.
TEST_P(Controls, AMatchEarnsTenAPieceAndTwentyAComboStepAndASpecialNoCombo) {
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .board = ONE_MOVE});
    moveAndJudge(MATCHING_MOVE);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"50", "x1", "970"}));

    playSaved({.mode = GAME_MODE_SCORE_PANIC, .board = {"..1", "11", "", "", "", ".....B"}});
    player().doubleTap({5, 5});
    EXPECT_EQ(score(), 90);
    EXPECT_EQ(combo(), 0);
}

// From ten, the first miss costs one and leaves 9, the second costs five and leaves 4, and the
// third would go below zero but stops at 0. Thirty steps and a match would make 31, but the combo
// stays at 30, so that match earns 30 + 30 * 20 = 630.
TEST_P(Controls, TheComboStopsAtThirtyAndMissesCostOneThenFive) {
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .board = ONE_MOVE});
    const auto raiseCombo = [this](int steps) {
        for (int step = 0; step < steps; ++step) {
            game().comboTracker.trackCombo();
        }
    };
    const auto before = values();
    raiseCombo(10);
    for (const int left : {9, 4, 0}) {
        // Drops the sounds of earlier rounds, so that the count below belongs to this miss alone.
        takeSounds();
        moveAndJudge(MISSING_MOVE);
        // The pieces of a miss still have to travel back, so their places can be checked only once
        // the board is ready.
        ASSERT_TRUE(player().waitUntilReady());
        EXPECT_EQ(combo(), left);
        EXPECT_EQ(showsText("x" + std::to_string(left)), left > 0);
        EXPECT_EQ(showsFrame("combo-bar"), left > 0);
        EXPECT_EQ(timesHeard("wrong-move"), 1);
        EXPECT_EQ(values(), before);
        expectPiecesAtHome();
    }
    raiseCombo(30);
    moveAndJudge(MATCHING_MOVE);
    EXPECT_EQ(combo(), 30);
    EXPECT_EQ(score(), 630);
}

// In either scheme the wildcard lands between two 2s above it and two 3s below: one match of two colours.
TEST_P(Controls, EachColourOfAWildcardMatchIsAwardedApartWithItsOwnComboStep) {
    const Picture twoColours{"", "..2", "..21", "..1W", "..3", "..3"};
    struct Case {
        GameMode mode;
        int comboBefore, score, combo;
    };
    // The sums read as pieces, bonus, pieces, bonus. From a combo of 0 the bonuses are 20 and 40;
    // from 29 the first step reaches 30 and the second stays there, giving 600 twice. Zen gives no
    // bonus and keeps the combo at 0.
    for (const Case c : {Case{GAME_MODE_SCORE_PANIC, 0, 30 + 20 + 30 + 40, 2},
                         {GAME_MODE_SCORE_PANIC, 29, 30 + 600 + 30 + 600, 30},
                         {GAME_MODE_ENDLESS, 0, 30 + 30, 0}}) {
        playSaved({.mode = c.mode, .board = twoColours});
        for (int step = 0; step < c.comboBefore; ++step) {
            game().comboTracker.trackCombo();
        }
        moveAndJudge({{3, 3}, {3, 2}});
        EXPECT_EQ(score(), c.score) << "mode " << c.mode << ", combo " << c.comboBefore;
        EXPECT_EQ(combo(), c.combo) << "mode " << c.mode << ", combo " << c.comboBefore;
        // Read before the refill, which comes 500 ms after the judging, so the shared cell still
        // shows what the match left there.
        EXPECT_THAT(board().cell({3, 2}).value, testing::AnyOf(EMPTY_VALUE, STONE_GREY_PIECE));
    }
}

TEST_P(Controls, AHintComesFiveSecondsAfterAMoveUnlessSwitchedOff) {
    playSaved({.board = ONE_MOVE});
    player().makeMove(MISSING_MOVE);
    // The hint must be absent after 4950 ms and present 100 ms later, which brackets the five
    // seconds.
    wait(4950);
    const int withoutHint = objects();
    wait(100);
    EXPECT_GT(objects(), withoutHint);
    // The finger going down is enough to remove the hint; the count is checked before the finger
    // is lifted.
    rig().touch(TouchPhase::began, rig().centreOf({7, 0}));
    EXPECT_EQ(objects(), withoutHint);
    rig().touch(TouchPhase::ended, rig().centreOf({7, 0}));

    rig().pressBackKey();
    // The box is ticked while hints are on, so pressing it switches them off. The 6000 ms waited
    // below are well beyond the usual five seconds.
    pressInDialog("checked");
    pressInDialog("close-button");
    wait(DIALOG_TIME);
    player().makeMove(MISSING_MOVE);
    wait(6000);
    EXPECT_EQ(objects(), withoutHint);
}

// The refill is due 500 ms after the match, so a cascade that ran on would change the values
// during the three seconds of pause.
TEST_P(Controls, APauseHoldsTheClockAndTheCascade) {
    playSaved({.remainingTime = 50, .board = ONE_MOVE});
    moveAndJudge(MATCHING_MOVE);
    const auto paused = values();
    ASSERT_TRUE(rig().press("pause-button"));
    wait(3000);
    EXPECT_EQ(values(), paused);
    EXPECT_EQ(timeLeft(), 50);
    pressInDialog("close-button");
    // 900 ms alone are less than a second. The clock reaches 49 only because the part of a second
    // played before the pause still counts.
    wait(900);
    EXPECT_EQ(timeLeft(), 49);
    EXPECT_TRUE(player().waitUntilReady());
}

// A derived fixture does not inherit the instantiation of Controls, so it needs its own, here with
// the swap engine alone.
class Swapping : public Controls {};
INSTANTIATE_TEST_SUITE_P(Schemes, Swapping, testing::Values(EngineType::swap),
                         testing::PrintToStringParamName());

// Two plain taps leave the score at 0. A press that slides to a diagonal neighbour and is released
// there starts no swap either, but it leaves the first piece selected, so that one tap on its
// neighbour completes the match for 30 + 20 points.
TEST_P(Swapping, TwoTapsDoNotSwapButASelectionLeftStandingDoes) {
    playSaved({.board = ONE_MOVE});
    const auto [from, to] = MATCHING_MOVE;
    rig().tap(rig().centreOf(from));
    rig().tap(rig().centreOf(to));
    wait(UNTIL_JUDGED);
    EXPECT_EQ(score(), 0);

    const Point diagonal = rig().centreOf({1, 3});
    rig().touch(TouchPhase::began, rig().centreOf(from));
    rig().touch(TouchPhase::moved, diagonal);
    rig().touch(TouchPhase::ended, diagonal);
    EXPECT_TRUE(board().isIdle());
    rig().tap(rig().centreOf(to));
    wait(UNTIL_JUDGED);
    EXPECT_EQ(score(), 50);
}

// Two 2s change places while a third falls in beside them: the run, missed on the way out, goes off once
// they are home.
TEST_P(Swapping, ARunThatAMissedSwapJoinsGoesOffWhenItsPiecesAreHome) {
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .board = {"", "", "", "...2", ".22F"}});
    player().doubleTap({4, 3});
    // The gap left by the special piece is refilled after about 500 ms, so at 520 ms the third 2
    // is already falling when the swap begins.
    wait(520);
    player().makeMove({{4, 1}, {4, 2}});
    wait(300);
    // Ten for the special piece, which adds no combo step, then thirty for the run and twenty for
    // its first step.
    EXPECT_EQ(score(), 10 + 30 + 20);
}

// Of three swaps begun without any time between them, the first misses while the other two bring
// down a 1 and a 2 to complete separate runs. Zen adds no bonus, so the score is 2 * 30, and only
// the miss is heard.
TEST_P(Swapping, SwapsBegunInTheSameInstantAreJudgedApart) {
    playSaved({.mode = GAME_MODE_ENDLESS, .board = {"..1..2", "11....22"}});
    player().makeMove(MISSING_MOVE);
    player().makeMove(MATCHING_MOVE);
    player().makeMove({{0, 5}, {1, 5}});
    wait(300);
    EXPECT_EQ(score(), 60);
    EXPECT_EQ(timesHeard("wrong-move"), 1);
    EXPECT_TRUE(player().waitUntilReady());
}

TEST_P(Swapping, ThePartnerOfAPieceDestroyedInMidSwapGoesHome) {
    // The sweep takes the first cell of the row below whatever its state, 120 ms later: on its way back.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .board = {"..1", "11", "", "", "", "R", "32"}});
    player().makeMove({{6, 0}, {6, 1}});
    player().doubleTap({5, 0});
    // The swap is judged at 101.25 ms and turns back, so at 130 ms one piece has been destroyed
    // and the other is still travelling. By 230 ms the survivor must be home with its value of 3,
    // although its partner no longer exists.
    wait(130);
    ASSERT_TRUE(board().cell({6, 1}).isEmpty());
    EXPECT_TRUE(board().cell({6, 0}).isSwapping);
    wait(100);
    EXPECT_TRUE(board().cell({6, 0}).isReady());
    EXPECT_EQ(board().cell({6, 0}).value, 3);
    ASSERT_TRUE(player().waitUntilReady());
    expectPiecesAtHome();
}

// Every 20 ms four side by side swaps are tried in one row, and the row moves down by one each
// frame, so that pieces are caught at many stages of swapping and falling. The invariants are
// checked after each frame, which stops the test close to the moment at which one breaks.
TEST_P(Swapping, BombsThatFallOnSwapsAtAnyPointLeaveASoundBoard) {
    playSaved({.mode = GAME_MODE_ENDLESS, .board = {"..1....G", "11"}});
    player().doubleTap({0, 7});
    for (int frame = 0; frame < 120; ++frame) {
        for (int col = 0; col < BOARD_COLS; col += 2) {
            player().makeMove({{frame % BOARD_ROWS, col}, {frame % BOARD_ROWS, col + 1}});
        }
        wait(20);
        ASSERT_THAT(board().checkInvariants(), IsEmpty());
    }
    ASSERT_TRUE(player().waitUntilReady());
    expectPiecesAtHome();
}

TEST_P(Swapping, AWinningSpecialPieceLeavesNoHintOnTheNextBoard) {
    // The level wants 1000 points, so the ten for the special piece are just enough to win it.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .progress = 990, .board = {"..1...F", "11"}});
    player().doubleTap({0, 6});
    ASSERT_TRUE(waitForBoardOfLevel(2));
    wait(2000);
    const int shown = objects();
    // Touching the board removes a hint. If one had survived from the board before, the number of
    // objects would drop here.
    rig().touch(TouchPhase::began, rig().centreOf({7, 0}));
    EXPECT_EQ(objects(), shown);
}

// Runs with the slider engine alone, where a drag turns a whole row or column round the edge of
// the board.
class Sliding : public Controls {
protected:
    // Takes a finger along a row to between two cells, so that a piece hangs over the edge with its twin.
    void dragAndHold() {
        // drag leaves the finger down, unlike makeMove, so the line stays in the sliding state
        // until the test lifts the finger.
        player().drag({{6, 1}, {6, 3}});
        rig().touch(TouchPhase::moved, rig().centreOf({6, 3}) + Point{30, 0});
        ASSERT_EQ(board().state(), LINKUP_STATE_SLIDING);
    }
};
INSTANTIATE_TEST_SUITE_P(Schemes, Sliding, testing::Values(EngineType::slider),
                         testing::PrintToStringParamName());

// Sliding the top row right by one carries the 1 in its last column round to the first, where it
// joins the other two. The run lies in the line that moved and is awarded three times, with combo
// bonuses of 20, 40 and 60.
TEST_P(Sliding, ARunAlongTheLineIsAwardedForEachOfItsCells) {
    playSaved({.board = {"11.....1", "", "", "..2", "22"}});
    player().makeMove({{0, 3}, {0, 4}});
    EXPECT_EQ(score(), 3 * 30 + 20 + 40 + 60);
    EXPECT_EQ(game().arcadeManager.getStonesCount(), 2);
    EXPECT_EQ(board().cell({0, 2}).value, STONE_GREY_PIECE);
}

// The whole line travels the one way that takes the grabbed piece home, however far that is round the edge.
TEST_P(Sliding, AMissedLineTravelsHomeTheWayThatTakesTheGrabbedPieceThere) {
    struct Case {
        CellMove drag;
        // +1 to the right or down.
        int direction;
        int cells;
    };
    // The drag from row 1 to row 6 is the telling case: the way back is five cells up, though
    // three cells down round the edge would be shorter.
    for (const Case c : {Case{{{6, 1}, {6, 4}}, -1, 3},
                         {{{6, 3}, {6, 1}}, 1, 2},
                         {{{1, 6}, {6, 6}}, -1, 5},
                         {{{5, 6}, {4, 6}}, 1, 1}}) {
        SCOPED_TRACE(testing::PrintToString(c.drag.from) + " to " + testing::PrintToString(c.drag.to));
        playSaved({.board = ONE_MOVE});
        ASSERT_TRUE(player().waitUntilReady());
        const Axis axis = c.drag.from.row == c.drag.to.row ? Axis::horizontal : Axis::vertical;
        const auto along = [axis](Point point) { return axis == Axis::horizontal ? point.x : point.y; };
        // The two cells differ by one in both row and column, so the same difference gives the
        // cell size along either axis.
        const double cell = along(rig().centreOf({1, 1}) - rig().centreOf({0, 0}));
        player().makeMove(c.drag);
        const Line line = lineThrough(c.drag.from, axis);
        // Once the finger is lifted each cell holds its own piece again, though that piece is
        // still drawn elsewhere, so pieces[i] has to finish at line[i]. Plain pointers will do
        // because a miss destroys nothing.
        std::vector<const LinkUpPiece*> pieces;
        std::vector<double> last;
        for (const BoardIndex at : line) {
            pieces.push_back(board().cell(at).piece.get());
            last.push_back(along(pieces.back()->getPosition()));
        }
        std::vector<double> travelled(LINE_LENGTH, 0);
        while (board().state() == LINKUP_STATE_SLIDING) {
            wait(platform::FRAME_TIME);
            for (int i = 0; i < LINE_LENGTH; ++i) {
                double step = along(pieces[i]->getPosition()) - last[i];
                last[i] += step;
                // A piece that leaves the board at one end comes back in at the other.
                if (std::abs(step) > cell) {
                    // With eight cells in a line, a piece moving left by 0.1 cell over the edge
                    // appears to jump right by 7.9. Taking off the line's length leaves the true
                    // step of -0.1, so the travelled distance adds up.
                    step -= std::copysign(LINE_LENGTH * cell, step);
                }
                // No frame may carry a piece against the expected direction, so an overshoot that
                // is corrected later fails as well.
                EXPECT_GE(step * c.direction, 0) << "piece " << i;
                travelled[i] += step;
            }
        }
        for (int i = 0; i < LINE_LENGTH; ++i) {
            EXPECT_NEAR(travelled[i], c.direction * c.cells * cell, 1e-6) << "piece " << i;
            EXPECT_EQ(pieces[i]->getPosition(), rig().centreOf(line[i]));
        }
    }
}

// However far the finger goes in one move, the board's line turns by one cell, and catches up by one a move.
TEST_P(Sliding, TheLineTakesOneStepAtMostForEachMoveOfTheFinger) {
    playSaved({.board = {"", "", "", "", "", "", "12345671"}});
    ASSERT_TRUE(player().waitUntilReady());
    const auto row = [this] {
        std::string values;
        for (const BoardIndex at : lineThrough({6, 0}, Axis::horizontal)) {
            values += std::to_string(board().cell(at).value);
        }
        return values;
    };
    rig().touch(TouchPhase::began, rig().centreOf({6, 1}));
    rig().touch(TouchPhase::moved, rig().centreOf({6, 4}));
    EXPECT_EQ(row(), "11234567");
    EXPECT_EQ(board().cell({6, 2}).piece->getPosition(), rig().centreOf({6, 4}));
    double further = 0;
    // Two more moves close the gap of three cells, and the third changes nothing because the line
    // has caught up. Each move goes one unit further, so that the finger really does move.
    for (const std::string_view after : {"71123456", "67112345", "67112345"}) {
        rig().touch(TouchPhase::moved, rig().centreOf({6, 4}) + Point{++further, 0});
        EXPECT_EQ(row(), after);
    }
}

TEST_P(Sliding, AWinningSlideIsResolvedWholeAndNoneStartsOnABusyBoard) {
    // Moving column 2 down completes a run in row 1 and another in row 5. The first takes 990 past
    // the target of 1000, but the second is still awarded.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .progress = 990, .board = {"..1", "11", "", "", "..2", "22"}});
    player().makeMove(MATCHING_MOVE);
    EXPECT_EQ(score(), 2 * 30 + 20 + 40);
    EXPECT_EQ(game().scorePanicManager.getScore(), 30) << "late points count for the next level";
    ASSERT_TRUE(waitForBoardOfLevel(2));
    // Level two wants 1100 points, and the 30 that came late already count, so at most 1070
    // remain.
    EXPECT_LE(game().scorePanicManager.getDisplayScorePanic(), 1070);

    playSaved({.board = {"..1..V", "11"}});
    player().doubleTap({0, 5});
    // The double tap has just set off a special piece, so the board is busy and the drag must not
    // begin a slide.
    player().drag(MISSING_MOVE);
    EXPECT_NE(board().state(), LINKUP_STATE_SLIDING);
}

TEST_P(Sliding, TimeUpUsesNoPieceOfAnEarlierSlideAndLeavesADraggedLineAsItStands) {
    playSaved({.remainingTime = 6, .board = ONE_MOVE});
    moveAndJudge(MATCHING_MOVE);
    ASSERT_TRUE(player().waitUntilReady());
    // A finger pressed down without a drag has grabbed no line. Running out of time then must not
    // act on the piece remembered from the slide before.
    rig().touch(TouchPhase::began, rig().centreOf({1, 2}));
    ASSERT_TRUE(waitUntil([this] { return isTimeUpShown(); }));
    expectPiecesAtHome();

    playSaved({.remainingTime = 1, .board = {"..1", "11", "", "", "", "", ".2"}});
    dragAndHold();
    wait(1050);
    EXPECT_TRUE(isTimeUpShown());
    // The 2 started in column 1. Time up settles it in column 4, where the finger had brought it,
    // instead of sending it home.
    EXPECT_EQ(board().cell({6, 4}).value, 2);
    expectPiecesAtHome();
}

// Zen reaches its next level at 300 seconds. After 980 ms the line is grabbed, and the next 30 ms
// cross that moment while it is either still held or already on its way back. Both times it must
// be home at once.
TEST_P(Sliding, ALevelUpPutsTheLineBackAtOnceWithoutAMiss) {
    for (const bool isLetGo : {false, true}) {
        playSaved({.mode = GAME_MODE_ENDLESS, .progress = 299, .board = {"..1", "11", "", "", "", "", ".2"}});
        const auto before = values();
        wait(980);
        dragAndHold();
        if (isLetGo) {
            rig().touch(TouchPhase::ended, rig().centreOf({6, 4}));
        }
        takeSounds();
        wait(30);
        ASSERT_TRUE(board().isStateLevelUp());
        EXPECT_EQ(values(), before);
        expectPiecesAtHome();
        // Lifts the finger only after the level has ended; this late release must neither move a
        // piece nor sound a miss.
        rig().touch(TouchPhase::ended, rig().centreOf({6, 4}));
        ASSERT_TRUE(waitForBoardOfLevel(2));
        EXPECT_EQ(timesHeard("wrong-move"), 0);
        expectPiecesAtHome();
    }
}

// The stone that a run of three leaves in the bottom row stands on nothing that could fall, and completes a
// run of stones there.
TEST_P(Sliding, AStoneLeftInTheBottomRowSetsOffTheRunItCompletes) {
    playSaved({.progress = 3, .board = {"", "", "", "", "", "", "..1", "aa.11"}});
    // The 1 lands between the two stones and the two 1s. Their run leaves a stone beside the other
    // two, so three more are collected on top of the three saved.
    moveAndJudge({{6, 2}, {7, 2}});
    ASSERT_TRUE(player().waitUntilReady());
    EXPECT_EQ(game().arcadeManager.getStonesCount(), 3 + 3);
    for (const BoardIndex at : ALL_CELLS) {
        EXPECT_NE(board().cell(at).value, STONE_GREY_PIECE) << testing::PrintToString(at);
    }
}

TEST_P(Sliding, LockedPiecesAppearAndBlockTheirLines) {
    playSaved({.level = 9, .board = ONE_MOVE});
    ASSERT_TRUE(playUntil([this] { return board().isBoardReady() && !board().lockedPieces().empty(); }));
    ASSERT_EQ(board().lockedPieces().size(), 1U);
    const BoardIndex locked = board().lockedPieces().front();
    const auto before = values();
    // One drag runs along the locked piece's row and one along its column. Neither has to start on
    // the locked piece, because it holds the whole line.
    for (const CellMove move :
         {CellMove{{locked.row, 0}, {locked.row, 3}}, CellMove{{0, locked.col}, {3, locked.col}}}) {
        takeSounds();
        player().drag(move);
        EXPECT_EQ(values(), before);
        rig().touch(TouchPhase::ended, rig().centreOf(move.to));
        EXPECT_THAT(takeSounds(), Contains("locked-piece").Times(1));
        ASSERT_TRUE(player().waitUntilReady());
        expectPiecesAtHome();
    }
}

TEST_P(Sliding, TheAllowanceOfLockedPiecesGrowsWithLevelOrZenTime) {
    launchToMenu();
    const BoardDelegate& rules = *game().linkUpEngine;
    struct Row {
        GameMode mode;
        int level, seconds, allowed;
    };
    for (const Row row : {Row{GAME_MODE_ARCADE, 4, 0, 0},
                          {GAME_MODE_ARCADE, 5, 0, 1},
                          {GAME_MODE_ARCADE, 30, 0, 5},
                          {GAME_MODE_SCORE_PANIC, 30, 0, 0},
                          {GAME_MODE_ENDLESS, 30, 299, 0},
                          {GAME_MODE_ENDLESS, 1, 2100, 7}}) {
        game().levelManager.setGameMode(row.mode);
        game().levelManager.loadLevelData({.level = row.level, .modeProgress = row.seconds});
        int allowed = 0;
        // Asks whether one more may be added to those already there until the answer is no, and
        // the number of cells bounds the loop.
        while (allowed < BOARD_CELLS && rules.allowCreateLockedPieceInLevel(5, 5, allowed)) {
            ++allowed;
        }
        EXPECT_EQ(allowed, row.allowed) << "mode " << row.mode << ", level " << row.level;
    }
}

} // namespace
} // namespace quorble::test
