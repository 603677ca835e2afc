/*
 * Draws a board as text, fires a special piece, moves a simulated clock on, and compares the
 * emptied cells and the timed log with what was drawn. The rig holds the board, scheduler, audio
 * and log that the steps share, and set gives each picture a new board, log and clock, so one test
 * can run many boards. An underscore is an empty cell, while dots and cells left out still hold
 * pieces.
 */
#include "board/board-rig.h"

namespace quorble {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

class Specials : public BoardRig {
protected:
    // Holes must stay open, because the tests find what an effect destroyed by looking for empty
    // cells after it. Tests that wait for the board to come to rest turn refilling on again.
    Specials() { refills = false; }
};

TEST_F(Specials, EachDestroysItsCellsAndReportsOnTime) {
    struct Case {
        // Every cell that is drawn is destroyed.
        Picture picture;
        BoardIndex fired;
        // Each entry starts with the milliseconds since set. Some kinds leave the fired piece out
        // of their count: M with three marked pieces reports 3 although four cells empty, but a
        // bomb in a block of four reports 4.
        Log reports;
        const char* sound;
    };
    constexpr std::string_view ALL = "xxxxxxxx";
    constexpr std::string_view ENDS = "x......x";
    // The gaps show what is counted. C with a gap in its row still reports 8 + 8 - 1 = 15, while H
    // with a gap in its row reports 7.
    const std::vector<Case> cases{
        {{"Bx", "xx"}, {0, 0}, {"0 bomb", "0 effect 4"}, "bomb-explode"},
        {{"xxxx", "xBBx", "xNxx"}, {1, 2}, {"0 bomb", "0 bomb", "0 effect 4", "0 effect 8"}, "bomb-explode"},
        {{"M.1", ".1", "...1"}, {0, 0}, {"1000 effect 3"}, "multi-destroy"},
        {{"M"}, {0, 0}, {"0 effect 0"}, "multi-destroy"},
        {{".x", "xC_xxxxx", ".x", ".x", ".x", ".x", ".x", ".x"}, {1, 1}, {"500 effect 15"}, "cross-destroy"},
        {{"", "xx_Hxxxx"}, {1, 3}, {"1000 effect 7"}, "cross-destroy"},
        {{"x", "V", "x", "x", "x", "x", "x", "B"}, {1, 0}, {"1000 effect 8"}, "cross-destroy"},
        {{"xxx", "xxxL", "xxx"}, {1, 3}, {"590 effect 10"}, "blowing-piece"},
        {{"_x_", "xxxL", "xxx"}, {1, 3}, {"590 effect 9"}, "blowing-piece"},
        {{"", "L"}, {1, 0}, {"350 effect 1"}, "blowing-piece"},
        {{"Rxxxxxxx", ".xxxxxxx"}, {0, 0}, {"770 effect 15"}, "blowing-piece"},
        {{"R_______", ".xxxxxxx"}, {0, 0}, {"350 effect 8"}, "blowing-piece"},
        {{"F"}, {0, 0}, {"0 effect 1", "0 freeze 10"}, "cross-destroy"},
        {{"N_xxxxxx", ALL, ALL, ALL, ALL, ALL, ALL, ALL}, {0, 0}, {"500 effect 63"}, "bomb-explode"},
        {{"X", "", "", ALL, ALL}, {0, 0}, {"720 effect 16"}, "board-blast"},
        {{"", "", "", "Xxxxxxxx", ALL}, {3, 0}, {"700 effect 15"}, "shoot-bolt"},
        {{ALL, "xY.....x", ENDS, ENDS, ENDS, ENDS, ENDS, ALL}, {1, 1}, {"960 effect 28"}, "board-blast"},
        {{ALL, ALL, "xxZ...xx", "xx....xx", "xx....xx", "xx....xx", ALL, ALL},
         {2, 2},
         {"1360 effect 48"},
         "board-blast"},
        {{"", "", "..O"}, {2, 2}, {"405 effect 1"}, "spin-pieces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.picture));
        set(c.picture);
        fire(c.fired);
        EXPECT_FALSE(board.isIdle());
        // The latest report in the table comes at 1360, so every effect is over by 1400.
        wait(1400);
        // A drawn gap is a hole as well, so equality means that nothing drawn is left and nothing
        // undrawn was hit.
        EXPECT_EQ(holes(), drawnCells(c.picture));
        EXPECT_EQ(log, c.reports);
        EXPECT_THAT(audio.takeStarted(), Contains(c.sound));
        EXPECT_TRUE(board.isStateReady());
    }
}

TEST_F(Specials, OtherPiecesAndBusyCellsDoNotFire) {
    set({"W1aB"});
    // The swap keeps the bomb's cell busy, so even the bomb must ignore being fired.
    startSwap({0, 3}, {1, 3});
    for (int col = 0; col < 4; ++col) {
        fire({0, col});
    }
    EXPECT_THAT(holes(), IsEmpty());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Specials, ASweepGathersSpeedWithItsSideRowsJustBehind) {
    set({"..L"});
    fire({0, 2});
    // A side row loses a column 20 ms after the sweep's own row lost the column before it: (0, 2)
    // goes at 100 and (1, 1) at 120, ahead of (0, 1) at 190. The steps in the own row shrink from
    // 90 to 80.
    const std::vector<std::pair<Millis, BoardIndex>> order{
        {100, {0, 2}}, {120, {1, 1}}, {190, {0, 1}}, {210, {1, 0}}, {270, {0, 0}}};
    for (const auto& [time, at] : order) {
        // Looks 1 ms before and 1 ms after each moment. After the check at 101, the next wait is
        // 120 - 1 - 101 = 18, so entries must stay in time order and at least 2 ms apart.
        wait(time - 1 - scheduler.now());
        EXPECT_FALSE(board.cell(at).isEmpty()) << time;
        wait(2);
        EXPECT_TRUE(board.cell(at).isEmpty()) << time;
    }
}

TEST_F(Specials, ABlastBurnsClockwiseAndHoldsTheBoard) {
    set({"", ".Y"});
    fire({1, 1});
    // The edge burns one cell every 20 ms from 400 on, starting at the top left. The tenth goes at
    // 400 + 9 * 20 = 580, which makes eight in the top row and two down the right side; the
    // eleventh hole is the fired piece.
    wait(400 + 9 * 20 + 1);
    EXPECT_EQ(holes(), drawnCells({"xxxxxxxx", ".x.....x", ".......x"}));
    EXPECT_TRUE(board.isStateActivatingPowerup());
}

TEST_F(Specials, ASeekerStrikesTwelveToEighteenPieces) {
    // The number of arrows varies, so several rounds check its range, and each compares the report
    // with the arrows counted in flight.
    for (int round = 0; round < 8; ++round) {
        set({"S"});
        fire({0, 0});
        wait(199);
        const auto bolts = shown("ARROW").size();
        EXPECT_THAT(bolts, AllOf(Ge(12U), Le(18U)));
        EXPECT_THAT(holes(), SizeIs(1));
        wait(402);
        EXPECT_THAT(holes(), SizeIs(bolts + 1));
        EXPECT_THAT(log, ElementsAre(EndsWith(" effect " + std::to_string(bolts))));
        EXPECT_THAT(shown("ARROW"), IsEmpty());
    }
}

TEST_F(Specials, OverlappingVolleysAndCrossesKeepTheirOwnCounts) {
    set({"SS"});
    fire({0, 0});
    // Arrows are on show as soon as the piece fires, so counting before and after the second shot
    // separates the two volleys.
    const auto first = shown("ARROW").size();
    fire({0, 1});
    const auto second = shown("ARROW").size() - first;
    wait(601);
    EXPECT_THAT(log, testing::UnorderedElementsAre(EndsWith(" effect " + std::to_string(first)),
                                                   EndsWith(" effect " + std::to_string(second))));

    set({"C", ".C"});
    fire({0, 0});
    wait(100);
    fire({1, 1});
    wait(501);
    EXPECT_THAT(log, ElementsAre("500 effect 15", "600 effect 15"));
    // The crosses share (0, 1) and (1, 0), which both of them count, so 15 + 15 reported cells
    // leave only 28 holes.
    EXPECT_THAT(holes(), SizeIs(28));
}

TEST_F(Specials, ALargerBombSendsThreeBombers) {
    set({"G"});
    fire({0, 0});
    // The bombers are still flying at 409. By 501 each has exploded and made its own report.
    wait(409);
    EXPECT_THAT(shown("bomb"), SizeIs(3));
    EXPECT_THAT(log, IsEmpty());
    wait(92);
    EXPECT_THAT(logged("bomb"), SizeIs(3));
    EXPECT_THAT(logged("effect"), SizeIs(3));
}

// A board that is empty but for its top row.
Picture onlyTopRow(std::string_view row) {
    Picture picture(BOARD_ROWS, "________");
    picture[0] = row;
    return picture;
}

TEST_F(Specials, MissilesShortOfTargetsSendWhatTheyCanAndTheBoardRefills) {
    refills = true;
    const std::vector<std::pair<std::string_view, std::string>> cases{{"S_1_2___", "effect 2"},
                                                                      {"S_______", "effect 0"},
                                                                      {"G__1____", "effect 1"},
                                                                      {"G_______", "effect 0"}};
    // Exactly one effect report is expected in each case, even with no target at all; a G piece
    // with one target sends one bomber instead of three.
    for (const auto& [row, report] : cases) {
        set(onlyTopRow(row));
        fire({0, 0});
        waitUntil([this] { return board.isIdle(); });
        EXPECT_THAT(logged("effect"), ElementsAre(EndsWith(report))) << row;
    }
}

TEST_F(Specials, ABomberCollectsTheStoneThatItLandsOn) {
    board.enableGenStones(true);
    set(onlyTopRow("G__a____"));
    // The stone piece is the only target on the board, so the landing cell does not depend on
    // chance.
    fire({0, 0});
    wait(501);
    EXPECT_THAT(logged("stone"), ElementsAre(EndsWith("stone 11")));
}

TEST_F(Specials, APieceDestroyedInMidSwapIsReportedAndTheBoardComesToRest) {
    refills = true;
    for (const Picture& picture : {Picture{"C"}, Picture{"", "..L"}}) {
        set(picture);
        const bool isCross = picture.size() == 1;
        // Only a swap that was begun on ready cells, and marked afterwards, can be caught.
        startSwap({0, 1}, isCross ? BoardIndex{1, 1} : BoardIndex{0, 2});
        // Just one of the two swapping cells, (0, 1), lies in the path of either effect, hence a
        // single report of an interruption.
        fire(drawnCells(picture).front());
        if (isCross) {
            // The cross strikes at 500 even while tweens are paused, so pausing them keeps the
            // swap unfinished until it is hit.
            scheduler.pauseTweens();
            wait(501);
            scheduler.resumeTweens();
        }
        waitUntil([this] { return board.isIdle(); });
        EXPECT_THAT(logged("interrupted"), ElementsAre(EndsWith("interrupted (0, 1)")));
    }
}

TEST_F(Specials, ALevelUpOrGameOverWaitsForEffectsInFlight) {
    refills = true;
    for (const std::string_view piece : {"N", "S", "G", "X"}) {
        SCOPED_TRACE(piece);
        set({piece});
        fire({0, 0});
        // Filling the fired piece's cell leaves the effect as the only thing to wait for.
        board.dropPieces();
        reachTarget();
        waitFor("readyForLevelUp");
        const Log atLevelUp = takeLog();
        EXPECT_THAT(atLevelUp, Contains(testing::HasSubstr("effect")));
        // Nothing may arrive after the level-up report, neither a late effect nor a second
        // announcement.
        wait(1100);
        EXPECT_THAT(log, IsEmpty());
    }

    set({"N"});
    board.prepareGameOver();
    fire({0, 0});
    waitFor("readyForGameOver");
    // The effect has to come first in the log, ahead of the game over report.
    EXPECT_EQ(log.front(), "500 effect 64");
}

TEST_F(Specials, AMarkSparesTheNewPieceInACellThatWasEmptiedFirst) {
    set({"M", "", "..1", "", "", "", "", "....C..1"});
    fire({0, 0});
    fire({7, 4});
    // The cross empties (7, 7) at 500, after M marked the piece there and before M strikes at
    // 1000. Dropping pieces in between puts another piece into the marked cell.
    wait(501);
    board.dropPieces();
    wait(498);
    // Taken at 999 and checked at 1001, the handle shows whether the strike hit the newcomer. M
    // still reports 2, counting the marked piece that the cross had already destroyed.
    const Handle<LinkUpPiece> newcomer(piece({7, 7}));
    wait(2);
    EXPECT_TRUE(newcomer);
    EXPECT_THAT(logged("effect"), ElementsAre("500 effect 15", "1000 effect 2"));
}

TEST_F(Specials, APauseHoldsEveryEffect) {
    for (const std::string_view row : {"M.1", "C", "H", "R", "N", "S", "G", "Z", "O"}) {
        set({row});
        fire({0, 0});
        const IndexList before = holes();
        // Both clocks must stop, as pausing tweens alone does not hold back the cross. Holes are
        // noted beforehand because firing may already have emptied a cell.
        scheduler.pauseTweens();
        vektimer.pauseAll();
        wait(1500);
        EXPECT_EQ(holes(), before) << row;
        EXPECT_THAT(log, IsEmpty()) << row;
        scheduler.resumeTweens();
        vektimer.resumeAll();
        waitFor("effect");
    }
}

TEST_F(Specials, AResetEndsEveryEffect) {
    for (const std::string_view row : {"M.1", "C", "H", "R", "N", "S", "G", "Z", "O"}) {
        set({row});
        fire({0, 0});
        wait(50);
        set({});
        EXPECT_THAT(shown("ARROW"), IsEmpty()) << row;
        // This is longer than the longest effect in the table above, so a timer that outlived the
        // reset would show up in the log.
        wait(1500);
        EXPECT_TRUE(board.isBoardReady()) << row;
        EXPECT_THAT(log, IsEmpty()) << row;
    }
}

} // namespace
} // namespace quorble
