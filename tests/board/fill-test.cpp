/*
 * Drives the board fixture through fills, clears, saving and loading, the tutorial board, the swap
 * hint and the bounce of a selected piece. A test lays out a picture or lets the board fill
 * itself, starts an operation, moves the clock to a chosen moment and compares the log, the
 * display objects and the saved data with what is due by then. Log entries begin with a time in
 * milliseconds, which restartLog sets back to zero. Where a clear is animated, the target is
 * reached first.
 */
#include "board/board-rig.h"

#include <cmath>

namespace quorble {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

class Fill : public BoardRig {
protected:
    IndexList matchingCells() const {
        return cellsWhere([this](BoardIndex at) { return board.checkMatch(at).has_value(); });
    }
    // Restarting the log after the target is reached leaves in it only what the clear itself
    // reports, so that a test can compare the whole log.
    void clear() {
        reachTarget();
        restartLog();
        board.clearBoard(Animate::yes);
    }
};

TEST_F(Fill, ANewBoardHoldsNoMatch) {
    // One random fill could be free of runs by luck, so twenty are checked.
    for (int round = 0; round < 20; ++round) {
        board.resetBoard();
        board.fillBoard(Animate::no, FILL_BOARD_TYPE_DEAL);
        EXPECT_TRUE(board.isBoardReady());
        EXPECT_THAT(matchingCells(), IsEmpty());
    }
    EXPECT_THAT(shown(), SizeIs(64));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Fill, ADealStartsAfterAPauseAndEndsWithItsLastLanding) {
    board.fillBoard(Animate::yes, FILL_BOARD_TYPE_DEAL);
    const Point corner = piece({3, 3}).getPosition();
    // The two waits step over the 1500 ms mark: nothing shows at 1499, and pieces show at 1501.
    wait(1499);
    EXPECT_THAT(shown(), IsEmpty());
    wait(2);
    EXPECT_THAT(shown(), SizeIs(61));
    EXPECT_TRUE(board.isStateSetupBoard());
    waitFor("boardFilled");

    // The i-th piece starts after 30 i ms, at 50 + 20 (row + column) ms for each 200 units.
    const IndexList path = dealPath(geometry.getPieceIndex(corner));
    Millis last = 0;
    // The path ends at the corner itself, at distance zero, so 63 flights are enough. The last
    // piece to start need not be the last to land, hence the maximum. With the corner {0, 0}, i =
    // 21 is the cell {6, 6}: it starts at 630 ms, flies 343.7 units at 290 ms for each 200, about
    // 498 ms, and lands at 1128.
    for (int i = 0; i < 63; ++i) {
        const Point way = geometry.getPiecePos(path[i]) - corner;
        last =
            std::max(last, 30 * i + std::hypot(way.x, way.y) / 200 * (50 + 20 * (path[i].row + path[i].col)));
    }
    EXPECT_THAT(log, ElementsAre(std::to_string(std::lround(1500 + last)) + " boardFilled"));
    EXPECT_THAT(shown(), SizeIs(64));
    EXPECT_THAT(audio.takeStarted(), testing::Contains("zap"));
    EXPECT_TRUE(board.isBoardReady());
}

TEST_F(Fill, ADropFillArrivesToo) {
    board.fillBoard(Animate::yes, FILL_BOARD_TYPE_DROP);
    wait(2500);
    EXPECT_EQ(piece({7, 0}).getPosition(), geometry.getOffScreenPiecePos({7, 0}));
    waitFor("boardFilled");
    EXPECT_TRUE(board.isBoardReady());
}

TEST_F(Fill, TheClearKeepsStonesAndSpecialPiecesAndInZenEverything) {
    for (const GameMode played : {GAME_MODE_ARCADE, GAME_MODE_ENDLESS}) {
        mode = played;
        artSet = 1;
        set({"a", ".M"});
        const SaveBoardData before = board.getSaveBoardData();
        clear();
        waitFor("boardCleared");
        EXPECT_THAT(log, ElementsAre(EndsWith("notifyLevelUp"), EndsWith("boardCleared")));
        EXPECT_THAT(holes(), SizeIs(played == GAME_MODE_ENDLESS ? 0 : 62));
        // A kept piece waits below the board, 59 units under the bottom row at 139.5, until the
        // next fill brings it back.
        EXPECT_EQ(piece({1, 1}).getPosition().y, 198.5);

        artSet = 4;
        board.fillBoard(Animate::yes, FILL_BOARD_TYPE_DEAL);
        waitFor("boardFilled");
        // Endless mode keeps all 64 pieces, so the data comes back equal. In arcade mode 62 cells
        // are drawn anew.
        EXPECT_EQ(board.getSaveBoardData() == before, played == GAME_MODE_ENDLESS);
        EXPECT_EQ(cellsOf(STONE_GREY_PIECE), (IndexList{{0, 0}}));
        EXPECT_THAT(shown("white-destroy"), SizeIs(1));
        // Kept pieces must take on the new art set as well: a red one still drawn from set 1 would
        // make the counts differ.
        EXPECT_THAT(shown("4-red"), SizeIs(cellsOf(RED_PIECE).size()));
    }
}

TEST_F(Fill, AClearWithoutAnimationKeepsNothing) {
    set({"aB"});
    board.clearBoard(Animate::no);
    EXPECT_THAT(log, ElementsAre("0 notifyLevelUp", "0 boardCleared"));
    EXPECT_THAT(pieces.children(), IsEmpty());
    EXPECT_TRUE(board.isStateInit());
}

TEST_F(Fill, NothingTakesAPieceOutOfAClearOrADeal) {
    const auto meddle = [this] {
        // The three stones are tried as a match, the bomb by firing it.
        board.setOff(board.checkMatch({0, 0}));
        fire({2, 0});
    };
    set({"aaa", "", "B"});
    clear();
    meddle();
    waitFor("boardCleared");
    board.fillBoard(Animate::yes, FILL_BOARD_TYPE_DEAL);
    meddle();
    waitFor("boardFilled");
    restartLog();
    board.postProcessAfterBoardFilled();
    // The stones have outlasted both the clear and the deal, so they are still in line and go off
    // only now.
    EXPECT_THAT(log, ElementsAre("0 match 3"));
}

TEST_F(Fill, ASavedBoardLoadsAsItWasAndDamagedCellsAsColours) {
    set({"BWMCLRHV", "FSGNXYZO", "abcd123"});
    SaveBoardData data = board.getSaveBoardData();
    EXPECT_EQ((data[{0, 2}]), (SavedCell{103, 1}));
    EXPECT_EQ((data[{0, 0}]), (SavedCell{101, 0}));
    EXPECT_FALSE(board.loadGame(std::nullopt, Animate::no, FILL_BOARD_TYPE_DEAL));
    EXPECT_EQ(console.take(), "ERROR: data object is null\n");

    EXPECT_TRUE(board.loadGame(data, Animate::yes, FILL_BOARD_TYPE_DEAL));
    waitFor("boardFilled");
    EXPECT_EQ(board.getSaveBoardData(), data);

    // The first six must turn into colours. The last has a known value, 103, with the impossible
    // colour 99, so its colour is what gets replaced.
    const std::vector<SavedCell> damaged{{}, {0}, {-3}, {8}, {15}, {117}, {103, 99}};
    std::ranges::copy(damaged, data.begin());
    board.loadGame(data, Animate::no, FILL_BOARD_TYPE_DEAL);
    for (int col = 0; col < 6; ++col) {
        EXPECT_TRUE(isColor(board.cell({0, col}).value)) << col;
    }
    EXPECT_TRUE(isColor(piece({0, 6}).colorValue));
}

TEST_F(Fill, TravellingPiecesAreSavedAtTheirDestinations) {
    refills = false;
    set({"M12", "3ab"});
    // A clockwise quarter turn of the 5 by 5 square round {2, 2} takes {row, col} to {col, 4 -
    // row}: the M goes from {0, 0} to {0, 4} and the stone from {1, 1} to {1, 3}.
    board.rotateBoard({2, 2}, 5);
    wait(250);
    const SaveBoardData turning = board.getSaveBoardData();
    EXPECT_EQ((turning[{0, 4}]), (SavedCell{103, 1}));
    EXPECT_EQ((turning[{1, 3}]), (SavedCell{11, 0}));

    set(Picture(BOARD_ROWS, "BMCLRHVF"));
    board.shuffleBoard();
    wait(250);
    const SaveBoardData shuffling = board.getSaveBoardData();
    waitUntil([this] { return board.isStateReady(); });
    EXPECT_EQ(shuffling, board.getSaveBoardData());
}

TEST_F(Fill, TheGameCanEndAfterItsScreenIsGone) {
    set({"S"});
    fire({0, 0});
    // The screen is emptied while the fired piece may still have work pending, and the wait gives
    // late callbacks time to run.
    screen.removeChildren();
    board.endGame();
    wait(1000);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Fill, TheTutorialBoardReplacesKeptPiecesAndTeachesItsTwoSwaps) {
    refills = false;
    set({"aB"});
    clear();
    waitFor("boardCleared");
    const TutorialInfo info = board.fillBoardForTutorial(Animate::no, FILL_BOARD_TYPE_DEAL);
    // An exact count also shows that the kept stone and bomb took their images with them.
    EXPECT_THAT(pieces.children(), SizeIs(64));
    EXPECT_THAT(matchingCells(), IsEmpty());
    EXPECT_EQ(board.getPowerupIndexForTutorial(), std::nullopt);
    EXPECT_EQ(findSwapMove(board.view(), 3, SwapSearch::hint), (SwapMove{{4, 7}, {5, 7}}));

    restartLog();
    startSwap(info.index1, info.desIndex1);
    wait(200);
    startSwap(info.index2, info.desIndex2);
    wait(200);
    // Each swap takes about 100 ms. The second, started at 200, completes a run of three on both
    // of its sides at once.
    EXPECT_THAT(log, ElementsAre("101 match 5", "301 match 3", "301 match 3"));
}

TEST_F(Fill, OneSwapHintShowsUnlessHintsAreOff) {
    set({"11.1"});
    inTutorial = true;
    EXPECT_FALSE(swap.findHint());
    inTutorial = hintsOn = false;
    EXPECT_FALSE(swap.findHint());
    hintsOn = true;
    EXPECT_TRUE(swap.findHint());
    const DisplayObject& arrow = *pieces.children().back();
    // Halfway between columns 2 and 3, at x 26 and 66.5.
    EXPECT_EQ(arrow.position, (Point{46.25, -144}));
    EXPECT_EQ(arrow.rotation, 90);
    swap.showHint({0, 0}, {1, 0});
    EXPECT_EQ(arrow.rotation, 0);
    // The same arrow is moved and turned, not joined by a second one.
    EXPECT_THAT(pieces.children(), SizeIs(65));
    swap.hideHint();
    EXPECT_THAT(pieces.children(), SizeIs(64));
}

TEST_F(Fill, ASelectedPieceBouncesUntilItIsLetGo) {
    set({"1"});
    const DisplayObject& image = *shown("1-white").front();
    board.cell({0, 0}).select();
    wait(1200);
    EXPECT_NE(image.yScale, 0.95);
    EXPECT_TRUE(board.isBoardReady());
    board.deselectCellAtIndex({0, 0});
    wait(600);
    // Letting go must bring the image back to exactly its resting scale, wherever in the bounce it
    // was.
    EXPECT_DOUBLE_EQ(image.xScale, 0.95);
    EXPECT_DOUBLE_EQ(image.yScale, 0.95);
}

TEST(PieceFrames, GoByValueArtSetAndColour) {
    EXPECT_EQ(getPieceGfxName({6}, 3), "3-brown");
    EXPECT_EQ(getPieceGfxName({103, 4}, 3), "red-destroy");
    EXPECT_EQ(getPieceGfxName({11}, 3), "ARCADE-BROWN");
    EXPECT_EQ(getPieceGfxName({110, 4}, 3), "THUNDER");
    // Neither 0, 8, 15 nor 117 has a frame, and 103 has none without a colour.
    for (const PieceValue value : {0, 8, 15, 103, 117}) {
        EXPECT_EQ(getPieceGfxName({value}, 3), std::nullopt) << value;
    }
}

} // namespace
} // namespace quorble
