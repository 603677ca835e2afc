/*
 * Checks the rules that need no running board: finding and merging matches, drawing new special
 * pieces, searching for swaps and slides, the order of a deal and the geometry. Most tests walk a
 * table of cases whose small pictures become board views, and compare plain return values, so no
 * clock, scene or state is shared between them. Pictures are read from the top left, row 0 first,
 * and fill up the rest of the board with cells that match nothing. A new rule is usually best
 * covered by one more row in a table.
 */
#include "board/board-geometry.h"
#include "board/board-patterns.h"
#include "board/match-rules.h"
#include "board/move-search.h"
#include "board/new-piece-rules.h"
#include "platform/random.h"
#include "support/board-pictures.h"

#include <gmock/gmock.h>

#include <map>

namespace quorble {
namespace {

using testing::ElementsAre;

TEST(MatchRules, CountsEachShapeByColour) {
    struct Case {
        const char* name;
        Picture picture;
        BoardIndex origin;
        // The defaults from here on describe no match at all, so a case that names only its
        // picture and origin expects none.
        std::size_t cells = 0;
        // Slot 0 holds a run of the origin's own colour, whichever way it lies. A wildcard at the
        // origin can join different colours, so its runs are kept by direction: up, down, left and
        // right. In 11W22 the left run gives slot 2 three cells of colour 1, and the right run
        // gives slot 3 three cells of colour 2.
        SlotCounts counts{};
        SlotCounts values{};
        PieceValue color = 0;
        // Leaves a direction out of the search: without the cells above it, the corner of the L
        // has 3 cells in place of 5.
        Skip skip{};
    };
    const std::vector<Case> cases{
        {"three from an end", {"111"}, {0, 0}, 3, {3}, {1}, 1},
        {"three from the middle", {"2", "2", "2"}, {1, 0}, 3, {3}, {2}, 2},
        {"two", {"11"}, {0, 0}},
        {"an L from its corner", {"..1", "..1", "111"}, {2, 2}, 5, {5}, {1}, 1},
        {"an L from a tip", {"..1", "..1", "111"}, {2, 0}, 3, {3}, {1}, 1},
        {"a skipped side", {"..1", "..1", "111"}, {2, 2}, 3, {3}, {1}, 1, {.up = true}},
        {"a busy cell ends the run", {"11#1"}, {0, 0}},
        {"a busy origin", {"1#1"}, {0, 1}, 3, {3}, {1}, 1},
        {"an empty origin", {"W_W"}, {0, 1}},
        {"stones", {"aaab"}, {0, 0}, 3, {3}, {11}, 11},
        {"special pieces", {"BBB"}, {0, 1}},
        {"a wildcard between", {"1W12"}, {0, 0}, 3, {3}, {1}, 1},
        {"wildcards take a bomb", {"BWW"}, {0, 0}, 3, {3}, {101}, 101},
        {"a wildcard in one colour", {"1W1"}, {0, 1}, 3, {0, 0, 3, 0}, {0, 0, 1, 0}, 1},
        {"a wildcard between two singles", {"1W2"}, {0, 1}},
        {"a wildcard joins two colours", {"11W22"}, {0, 2}, 5, {0, 0, 3, 3}, {0, 0, 1, 2}, 2},
        {"one colour round a wildcard", {"..1", "..1", "11W"}, {2, 2}, 5, {5}, {1}, 1},
        {"a lock outside the run picks the slot", {"..1", "11W"}, {1, 2}, 3, {3}, {}, 1},
        {"a wildcard serves both runs", {"1", "1", "W", "W", "2"}, {3, 0}, 6, {4, 3}, {1, 2}, 2},
        {"but is not lent back from a run", {"2WW1B"}, {0, 1}, 3, {0, 0, 0, 3}, {0, 0, 0, 1}, 1},
        {"wildcards alone", {"WWWB"}, {0, 1}, 3},
        {"a stone takes a wildcard's run over", {"W11a"}, {0, 0}, 4, {0, 0, 0, 4}, {0, 0, 0, 11}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No match becomes an empty object, so that the four comparisons serve both outcomes.
        const auto match = checkMatch(viewOf(c.picture), c.origin, 3, c.skip).value_or(MatchedObject{});
        // This is the length of the list, which can name a cell twice. In 1, 1, W, W, 2 with the
        // origin at row 3, the runs have 4 and 3 cells. The origin is counted once but the other
        // wildcard in both, which makes 4 + 3 - 1 = 6 from five cells.
        EXPECT_EQ(match.indexList.size(), c.cells);
        EXPECT_EQ(match.directionCount, c.counts);
        EXPECT_EQ(match.directionVal, c.values);
        EXPECT_EQ(match.colorValue, c.color);
    }
}

TEST(MatchRules, MergingCountsSharedCellsOnceAndOtherColoursApart) {
    const BoardView board = viewOf({"111", "1", "1222"});
    // Merging starts from nothing, and the first match sets the index that the result keeps.
    auto merged = mergeMatchedObjects(board, std::nullopt, *checkMatch(board, {0, 2}, 3));
    merged = mergeMatchedObjects(board, merged, *checkMatch(board, {2, 0}, 3));
    merged = mergeMatchedObjects(board, merged, *checkMatch(board, {2, 1}, 3));
    EXPECT_EQ(merged.index, (BoardIndex{0, 2}));
    // The row and the column of colour 1 share {0, 0}, so they give 3 + 3 - 1 = 5 cells. The three
    // of colour 2 make it 8 and are counted in a slot of their own.
    EXPECT_EQ(merged.indexList.size(), 8U);
    EXPECT_THAT(merged.directionCount, ElementsAre(5, 0, 0, 3));
    EXPECT_THAT(merged.directionVal, ElementsAre(1, 0, 0, 2));
}

TEST(NewPieceRules, DrawsEachSpecialPieceAsOftenAsItsOddsSay) {
    struct Case {
        MatchShape match;
        GameMode mode;
        std::map<PieceValue, double> percents;
    };
    const std::vector<Case> cases{
        {{3, 1, 1}, GAME_MODE_ARCADE, {{0, 100}}},
        {{4, 1, 1}, GAME_MODE_ARCADE, {{101, 26.6}, {102, 11.3}, {103, 26.6}, {105, 26.6}, {109, 8.8}}},
        {{4, 2, 2}, GAME_MODE_ENDLESS, {{101, 29.3}, {102, 12.3}, {103, 29.3}, {107, 29.3}}},
        {{4, 3, 3}, GAME_MODE_SCORE_PANIC, {{101, 29.8}, {102, 12.4}, {103, 18.6}, {109, 9.6}, {116, 29.8}}},
        {{4, 11, 11}, GAME_MODE_ENDLESS, {{101, 75.5}, {102, 24.5}}},
        {{5, 1, 1}, GAME_MODE_ARCADE, {{104, 20}, {111, 20}, {112, 20}, {114, 20}, {115, 20}}},
    };
    constexpr int DRAWS = 20'000;
    Random random(1);
    for (const Case& c : cases) {
        std::map<PieceValue, double> drawn;
        for (int i = 0; i < DRAWS; ++i) {
            // Each draw adds 0.005, so the sums can be read as percentages.
            drawn[getGenNewPieceValue(c.match, c.mode, random)] += 100.0 / DRAWS;
        }
        // This has to come before the loop, where drawn[value] would add a missing value to the
        // map. It also catches a value that must not occur, even if it was drawn just once.
        EXPECT_EQ(drawn.size(), c.percents.size());
        for (const auto& [value, percent] : c.percents) {
            // With 20,000 draws a share near 27 percent has a standard error of about 0.3 points,
            // so a tolerance of 1 leaves room for chance but not for wrong odds.
            EXPECT_NEAR(drawn[value], percent, 1) << value << " from " << c.match.matchedValue;
        }
    }
}

TEST(NewPieceRules, TurnsASweepNearTheEdgeItFaces) {
    for (int col = 0; col < BOARD_COLS; ++col) {
        // Only a sweep within two columns of the edge it faces is turned: 105 becomes 106 in
        // columns 0 and 1, and 106 becomes 105 in columns 6 and 7.
        EXPECT_EQ(facingTheBoard(105, col), col <= 1 ? 106 : 105);
        EXPECT_EQ(facingTheBoard(106, col), col >= 6 ? 105 : 106);
    }
}

TEST(MoveSearch, FindsTheFirstSwapFromTheBottomUp) {
    struct Case {
        const char* name;
        Picture picture;
        std::optional<SwapMove> move;
        // Takes the value of the member above unless a case gives its own, so the order of the two
        // matters.
        std::optional<SwapMove> hint = move;
    };
    const std::vector<Case> cases{
        {"no move", {}, std::nullopt},
        {"in line with a pair", {"11.1"}, SwapMove{{0, 3}, {0, 2}}},
        {"beside a pair's end", {"1", "1", ".1"}, SwapMove{{2, 1}, {2, 0}}},
        {"the lower of two", {"11.1", "", "2.22"}, SwapMove{{2, 0}, {2, 1}}},
        {"a wildcard at a pair's end",
         {"11BW", "BBBB", "BBBB"},
         SwapMove{{0, 3}, {0, 2}},
         SwapMove{{2, 1}, {1, 1}}},
        {"a gap", {"1.1", ".1"}, SwapMove{{0, 1}, {1, 1}}},
        {"a wildcard for a gap", {"1B1", "CWH", "FVS", "NGO"}, std::nullopt, SwapMove{{0, 1}, {1, 1}}},
        {"special pieces round a gap", {"B.B", ".B"}, std::nullopt, SwapMove{{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        // Both searches see the same picture. They differ where wildcards or special pieces are
        // involved: 1B1 above a wildcard is no available move, but it is a hint.
        EXPECT_EQ(findSwapMove(viewOf(c.picture), 3, SwapSearch::availableMove), c.move) << c.name;
        EXPECT_EQ(findSwapMove(viewOf(c.picture), 3, SwapSearch::hint), c.hint) << c.name;
    }
}

TEST(MoveSearch, FindsTheShortestOfEachCellsFirstSlide) {
    struct Case {
        const char* name;
        Picture picture;
        IndexList locked;
        IndexList fromAndTo;
        double arrow = 0;
    };
    const std::vector<Case> cases{
        {"no move", {}, {}, {}},
        {"up", {"11", "", "", "..1"}, {}, {{3, 2}, {0, 2}}, 180},
        {"down", {".a", "", "a.a"}, {}, {{0, 1}, {2, 1}}, 0},
        {"left", {"1", "1", "...1"}, {}, {{2, 3}, {2, 0}}, 90},
        {"right", {"....1", "1", "....1"}, {}, {{1, 0}, {1, 4}}, 270},
        {"never from end to end", {"1", "1", ".......1"}, {}, {}},
        {"the first target, not the nearest", {"1.....1", "1.....1", ".....1"}, {}, {{2, 5}, {2, 0}}, 90},
        {"the shorter of two", {"1", "1", "...1", "2", "2", "..2"}, {}, {{5, 2}, {5, 0}}, 90},
        {"the first of two alike", {"1", "1", "..1", "2", "2", "..2"}, {}, {{2, 2}, {2, 0}}, 90},
        {"a lock in the slid line", {"1", "1", "...1"}, {{2, 7}}, {}},
        {"a lock across it", {"1", "1", "...1"}, {{7, 3}}, {{2, 3}, {2, 0}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto move = findSlideMove(viewOf(c.picture), c.locked);
        // An empty list stands for no move. The arrow alone could not tell, since 0 is also its
        // angle for a slide down.
        EXPECT_EQ((move ? IndexList{move->index, move->desIndex} : IndexList{}), c.fromAndTo);
        EXPECT_EQ(move.value_or(SlideMove{}).directArrow, c.arrow);
    }
    // A wildcard completes a run, but is never the piece that is moved.
    EXPECT_FALSE(isHadHorizontalMatched(viewOf({"W.W"}), MULTI_COLOR_PIECE_VALUE, {0, 1}));
    EXPECT_TRUE(isHadHorizontalMatched(viewOf({"W.1"}), 1, {0, 1}));
}

TEST(BoardPatterns, ADealWindsThroughEveryCellToItsCorner) {
    const std::vector<std::pair<BoardIndex, BoardIndex>> cornersAndStarts{
        {{0, 0}, {0, 7}}, {{7, 7}, {7, 0}}, {{0, 7}, {0, 0}}, {{7, 0}, {7, 7}}};
    for (const auto& [corner, start] : cornersAndStarts) {
        const IndexList path = dealPath(corner);
        EXPECT_TRUE(std::ranges::is_permutation(path, ALL_CELLS));
        // The search is for two cells in a row that are not neighbours, so reaching the end means
        // that the path never jumps.
        EXPECT_EQ(std::ranges::adjacent_find(path, std::not_fn(areNeighbours)), path.end());
        EXPECT_EQ(path.front(), start);
        EXPECT_EQ(path.back(), corner);
    }
    // The checks above would allow many paths. Eight cells down column 7, seven along row 7 and
    // seven back along row 6 would make {6, 6} the 22nd.
    EXPECT_EQ(dealPath({0, 0})[21], (BoardIndex{6, 6}));
}

TEST(BoardGeometry, ShiftsTheBoardByDevice) {
    struct Case {
        const char* model;
        int width;
        int height;
        // The order is that of the array built below: anchor, board shift, then the two HUD
        // shifts. Proportions alone don't decide them: 720 by 1280 and 540 by 960 have the same
        // ratio but different anchors.
        std::array<double, 4> anchorAndShifts;
    };
    const std::vector<Case> cases{
        {"iPhone", 640, 1136, {0.265, 20, -12, 15}}, {"iPhone", 600, 960, {0.325, 0, 0, 15}},
        {"iPad", 768, 1024, {0.325, 0, 0, 0}},       {"other", 720, 1280, {0.235, 30, -20, 0}},
        {"other", 542, 813, {0.235, 0, 0, 15}},      {"other", 540, 960, {0.325, 12, -15, 15}},
        {"other", 480, 800, {0.325, 12, -7, 15}},    {"other", 479, 640, {0.325, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const BoardGeometry g(
            DeviceConfig({.model = c.model, .pixelWidth = c.width, .pixelHeight = c.height}), {});
        EXPECT_EQ((std::array{g.BOARD_CONTAINER_ANCHOR_X, g.BOARD_SHIFT_X, g.BOARD_HUD_SHIFT_X,
                              g.BOARD_HUD_SHIFT_Y}),
                  c.anchorAndShifts)
            << c.model << " " << c.width;
    }
}

TEST(BoardGeometry, MapsCellsToPointsAndBack) {
    const BoardGeometry g(DeviceConfig({.pixelWidth = 720, .pixelHeight = 1280}), {568, 320});
    EXPECT_EQ(g.getPiecePos({1, 2}), (Point{26, -103.5}));
    EXPECT_EQ(g.getOffScreenPiecePos({0, 0}), (Point{-55, -528.5}));
    // Cells are 40.5 units apart. Each slide margin lies one cell beyond the centre of an outer
    // column: -55 - 40.5 and 228.5 + 40.5.
    EXPECT_EQ(g.SLIDE_LEFT_MARGIN, -95.5);
    EXPECT_EQ(g.SLIDE_RIGHT_MARGIN, 269);
    EXPECT_EQ(g.PIECE_OFF_SCREEN_BOTTOM_TARGET_Y, 198.5);
    EXPECT_EQ(g.cellAt({-75.25, -164.25}), (BoardIndex{0, 0}));
    EXPECT_EQ(g.cellAt({248.7, -100}), (BoardIndex{1, 7}));
    // The board covers 8 * 40.5 = 324 units from -75.25. The left and top edges belong to it, the
    // right and bottom ones don't, so 248.75 is already outside.
    EXPECT_EQ(g.cellAt({248.75, 159.75}), std::nullopt);
    EXPECT_EQ(g.cellAt({-76, 0}), std::nullopt);
}

} // namespace
} // namespace quorble
