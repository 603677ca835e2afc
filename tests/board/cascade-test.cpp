/*
 * Exercises what happens on the board after a piece is set off: matches, falling and growing
 * pieces, special pieces, rotations, shuffles and the end of a level. Each test draws a position,
 * triggers the engine and compares the rig's timed log or the cells left behind. Because time is
 * simulated, exact milliseconds can be checked. Tests that turn refills off drop the pieces
 * themselves or look at the holes, and those that need the owner to answer reports turn playsOn
 * on.
 */
#include "board/board-rig.h"

namespace quorble {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

using Cascade = BoardRig;
using SliderCascade = SliderRig;

// The 1s in column 1 also form a run of three through (0, 1). The sweep starts at (0, 0), whose
// match is just the row, and clearing it leaves two 1s in the column. Hence 3 and not 5.
TEST_F(Cascade, TheSweepSetsEachMatchOffFromItsFirstCell) {
    set({"111.222", ".1", ".1"});
    EXPECT_TRUE(board.checkMatches());
    EXPECT_THAT(log, ElementsAre("0 match 3", "0 match 3"));
    EXPECT_EQ(holes(), drawnCells({"xxx.xxx"}));
    EXPECT_FALSE(board.checkMatches());
}

TEST_F(Cascade, PiecesFallAndNewOnesGrowInColumnByColumn) {
    set({"...1", "..._", "..._"});
    board.dropPieces();
    // The saved data already has the piece where it will land, while the live cell stays empty
    // until it arrives.
    EXPECT_EQ(board.getSaveBoardData()[(BoardIndex{2, 3})].value, 1);
    // Column 3 waits 30 ms, and two cells take 121.5 ms.
    wait(151);
    EXPECT_TRUE(board.cell({2, 3}).isEmpty());
    wait(1);
    EXPECT_EQ(board.cell({2, 3}).value, 1);
    EXPECT_THAT(audio.takeStarted(), ElementsAre("piece-drop"));
    // This reaches 479 ms and the next wait 481, so the new piece finishes growing between the
    // two.
    wait(327);
    EXPECT_TRUE(board.cell({0, 3}).isSpawning());
    wait(2);
    EXPECT_FALSE(board.cell({0, 3}).isSpawning());
}

TEST_F(Cascade, AMatchWaitsForItsColourFallingAboveIt) {
    refills = false;
    // In the first case the lower 1 lands at 61 ms and completes the row, but the 1 above it has
    // two cells to fall, so the match waits until 122. In the second the piece above is a 2 and
    // nothing waits. In the last, both pieces fall two cells and complete two rows at once.
    const std::vector<std::pair<Picture, std::string>> cases{
        {{"1", "_", "1", "_11"}, "122 match 3"},
        {{"2", "_", "1", "_11"}, "61 match 3"},
        {{"1", "1", "1", "_11"}, "61 match 5"},
        {{"1", "1", "_11", "_11"}, "122 match 6"},
    };
    for (const auto& [picture, report] : cases) {
        set(picture);
        board.dropPieces();
        wait(200);
        EXPECT_THAT(log, ElementsAre(report)) << testing::PrintToString(picture);
    }
}

TEST_F(Cascade, AHeldMatchThatWasBrokenUpOrResetDestroysNothing) {
    refills = false;
    const Picture held{"1", "_", "_", "1", "_11", "...B"};
    set(held);
    board.dropPieces();
    // At 70 ms the lower 1 has fallen its one cell and completed the row, while the top one is
    // still falling its three, so the match is on hold.
    wait(70);
    fire({5, 3});
    wait(200);
    EXPECT_THAT(logged("match"), IsEmpty());

    set(held);
    board.dropPieces();
    wait(70);
    set({"", "", "1", "_", "111"});
    // The falling 1 lands on the row of 1s and makes only two in its column. A match logged here
    // could thus only come from the hold on the earlier board.
    board.dropPieces();
    wait(200);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Cascade, AHeldMatchWhoseAwaitedPieceIsDestroyedOnItsWayGoesOffAtOnce) {
    // The cross's fire empties (3, 0) at 500 ms, while the piece that the run below it waits for falls in.
    set({"1", "_", "1", "_......C", "_11"});
    fire({3, 7});
    wait(350);
    board.dropPieces();
    wait(140);
    // The lower piece falls two cells and lands at 350 + 121.5 = 471.5 ms, so at 490 the run is
    // complete. The upper one has three cells to fall and is still on its way at 500.
    ASSERT_TRUE(board.cell({3, 0}).belowMatched);
    wait(20);
    EXPECT_THAT(logged("match"), ElementsAre("500 match 3"));
    EXPECT_EQ(board.cell({4, 0}).value, EMPTY_VALUE);
    // An idle board may still have a refill pending, so the timers must have run out as well.
    waitUntil([this] { return board.isIdle() && !scheduler.liveTimers(); });
    EXPECT_THAT(standingRuns(), IsEmpty());
}

TEST_F(Cascade, NewSpecialPiecesQueueAndEnterAtTheTopLastFirst) {
    refills = false;
    inTutorial = true;
    board.enableGenStones(true);
    set({"1", "1", "1", "1", "", "2", "2", "2"});
    board.checkMatches();
    EXPECT_THAT(takeLog(), ElementsAre("0 info { (0, 0) }", "0 match 4", "0 match 3"));
    board.dropPieces();
    wait(451);
    EXPECT_THAT(logged("appeared"), ElementsAre("450 appeared 11 (0, 0)"));

    // The first drop let in only the stone from the second match. One more hole makes room for the
    // piece that is still queued from the first.
    board.cell({7, 5}).reset();
    restartLog();
    board.dropPieces();
    wait(501);
    EXPECT_THAT(logged("appeared"), Contains(testing::HasSubstr("appeared 104 (0, ")));
}

TEST_F(SliderCascade, AMatchLeavesItsPieceAtItsOrigin) {
    struct Case {
        std::string_view row;
        bool hasStones;
        std::vector<PieceValue> left;
    };
    const std::vector<Case> cases{
        {"111", false, {0}},
        {"111", true, {11}},
        {"aaa", true, {0}},
        {"aaaa", true, {12}},
        {"bbbb", true, {101, 102, 109}},
        {"1111", true, {101, 102, 103, 106, 109}},
        {"4444B", true, {101, 102, 103, 109, 110}},
        {"11111", true, {104, 111, 112, 114, 115}},
    };
    for (const Case& c : cases) {
        board.enableGenStones(c.hasStones);
        // Where several values are listed, any of them may be left, so each row is played six
        // times. The test checks that the value is in the list, not that each one turns up.
        for (int round = 0; round < 6; ++round) {
            set({c.row});
            board.setOff(board.checkMatch({0, 1}));
            const LinkUpCell& origin = board.cell({0, 1});
            EXPECT_THAT(c.left, Contains(origin.value)) << c.row;
            EXPECT_THAT(logged("appeared"), SizeIs(origin.isReady() ? 1 : 0));
            // A multi-destroy piece must keep the colour of its row: for 4444B, '4' - '0' gives 4.
            EXPECT_TRUE(!origin.isMultiDestroy() || origin.piece->colorValue == c.row[0] - '0');
        }
    }
}

TEST_F(Cascade, StonesCountUntilTheTargetAndTheLevelEndsOnceAtRest) {
    board.enableGenStones(true);
    stonesWanted = 2;
    set({"aaa"});
    board.checkMatches();
    // Of three stones only two are reported: the second brings stonesWanted to 0, and the owner's
    // true ends the counting.
    EXPECT_THAT(log, ElementsAre("0 stone 11", "0 stone 11", "0 match 3"));
    EXPECT_TRUE(board.isStatePreLevelUp());
    waitFor("readyForLevelUp");
    EXPECT_TRUE(board.isIdle());
    // Reaching the target again moves the state on but must not announce the level's end a second
    // time.
    reachTarget();
    EXPECT_TRUE(board.isStateLevelUp());
    EXPECT_THAT(logged("readyForLevelUp"), SizeIs(1));
}

TEST_F(Cascade, ABoardThatSettlesWithoutAMoveSaysSoOnceAndTheTutorialGoesOn) {
    inTutorial = true;
    // Whatever grows in the corner, nothing near it can match.
    set({"FBCd", "HVS", "NG", "d"});
    fire({0, 0});
    wait(2000);
    // The refill comes 500 ms after the effect and the new piece takes 450 ms to grow in, which
    // makes 950.
    EXPECT_THAT(log,
                ElementsAre("0 effect 1", "0 freeze 10", "950 dim", "950 noMoves", "950 continueTutorial"));
}

TEST_F(Cascade, TheRotatePieceTurnsItsQuarterAndGoesWhereItLands) {
    refills = false;
    set({"", "", "", "...12", "", "", "", ".......O"});
    fire({7, 7});
    wait(406);
    EXPECT_EQ(holes(), (IndexList{{7, 3}}));
    // The turning block spans rows and columns 3 to 7, centred on (5, 5). A quarter clockwise
    // takes an offset (r, c) to (c, -r), so the 1 at (-2, -2) goes to (-2, 2), which is (3, 7),
    // and the 2 ends just below it.
    EXPECT_EQ(cellsOf(1), (IndexList{{3, 7}}));
    EXPECT_EQ(cellsOf(2), (IndexList{{4, 7}}));

    set({"O", "_"});
    fire({0, 0});
    wait(406);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Cascade, ARotationSetsOffOnlyTheRunsAcrossItsInnerEdges) {
    refills = false;
    // Here the block is rows and columns 0 to 4. In the first case the 1 at (0, 0) lands on (0,
    // 4), next to the two 1s outside. In the last, the three 1s become a column wholly inside the
    // block, and that run is left standing.
    const std::vector<std::pair<Picture, Log>> cases{
        {{"1....11", "", "..O"}, {"405 match 3"}},
        {{"12...11", ".....22", "..O"}, {"405 match 3 3"}},
        {{"1.2..11", "", "..O..22"}, {"405 match 3", "405 match 3"}},
        {{"", "", "..O", "", "....1", "1", "1"}, {"405 match 3"}},
        {{"", ".111", "..O"}, {}},
    };
    for (const auto& [picture, reports] : cases) {
        set(picture);
        fire({2, 2});
        wait(406);
        EXPECT_EQ(logged("match"), reports) << testing::PrintToString(picture);
    }
}

TEST_F(Cascade, APieceThatIsAwayInARotationNeitherMatchesNorIsHit) {
    set({"O...W11"});
    fire({0, 0});
    // Cell (0, 4) belongs to the turning block, so its piece is away and cannot join the two 1s
    // beside it.
    EXPECT_FALSE(board.checkMatch({0, 4}));

    set({"O", "", "", "", "", "R"});
    fire({0, 0});
    fire({5, 0});
    waitUntil([this] { return board.isIdle(); });
    EXPECT_THAT(logged("effect"), ElementsAre("405 effect 1", EndsWith("effect 19")));
}

// A board on which no shuffle can make a match or a move, but for what is drawn in its top row.
Picture bombsBelow(std::string_view row) {
    Picture picture(BOARD_ROWS, "BBBBBBBB");
    picture[0] = row;
    return picture;
}

TEST_F(Cascade, ShufflingGivesUpAfterThreeWhenThereIsASpecialPiece) {
    playsOn = true;
    set(bombsBelow("1234567a"));
    board.postProcessAfterBoardFilled();
    waitFor("doneNoMoves");
    EXPECT_THAT(logged("noMoves"), SizeIs(3));
    // Seven full rows of eight bombs make 56, so no shuffle set one off. Unshuffled, the first
    // bomb would be at (1, 0); finding it elsewhere shows that the pieces did move.
    EXPECT_THAT(cellsOf(BOMB_PIECE_VALUE), SizeIs(56));
    EXPECT_NE(cellsOf(BOMB_PIECE_VALUE).front(), (BoardIndex{1, 0}));
    EXPECT_TRUE(board.isBoardReady());
}

TEST_F(Cascade, AShuffleThatMakesAMatchSetsItOffAndHandsTheBoardBack) {
    set(Picture(BOARD_ROWS, "12121212"));
    board.shuffleBoard();
    waitFor("doneNoMoves");
    EXPECT_THAT(log.front(), testing::HasSubstr("match"));
    EXPECT_TRUE(board.isStateReady());
}

TEST_F(Cascade, AMoveBegunJustAfterAShuffleStillGetsTheClockBack) {
    set(bombsBelow("BBBBBBBB"));
    board.shuffleBoard();
    waitUntil([this] { return board.isStateReady(); });
    // The swap starts on the first frame that finds the board ready, and doneNoMoves must still
    // come, exactly once.
    startSwap({0, 0}, {0, 1});
    wait(100);
    EXPECT_THAT(log, ElementsAre(EndsWith("doneNoMoves")));
}

TEST_F(Cascade, AShuffleWaitsForABusyBoardAndYieldsToALevelUp) {
    set({"F"});
    fire({0, 0});
    board.prepareShuffleBoard();
    board.shuffleBoard();
    waitUntil([this] { return board.isStateShuffleBoard(); });
    // The shuffle has already begun here. The level's end takes over, so the log gets
    // readyForLevelUp and no doneNoMoves.
    reachTarget();
    restartLog();
    wait(1100);
    EXPECT_THAT(log, ElementsAre(EndsWith("readyForLevelUp")));
}

TEST_F(Cascade, AShuffleOvertakenByALevelUpIsForgotten) {
    set({"F"});
    fire({0, 0});
    board.shuffleBoard();
    reachTarget();
    waitFor("readyForLevelUp");
    board.fillBoard(Animate::no, FILL_BOARD_TYPE_DEAL);
    // On the new board a shuffle is only prepared, not requested. If the request from before the
    // level-up were still remembered, the check that follows would start it and the state would
    // move on.
    board.prepareShuffleBoard();
    board.doubleCheckEngineState();
    EXPECT_EQ(board.state(), LINKUP_STATE_PRE_SHUFFLE_BOARD);
}

} // namespace
} // namespace quorble
