/*
 * Plays the slider board, where a whole row or column moves and locked pieces block their lines.
 * The tests cover locks through refills, shakes, level-ups and clears, the way slid pieces travel
 * home, the display objects that accompany a piece, and the hint and tutorial slides. Many of them
 * start one operation while another is under way, so the order of the calls and the waits between
 * them are the point of the test. Calling set again begins a new round with a fresh log.
 */
#include "board/board-rig.h"

namespace quorble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Slider = SliderRig;
using Shake = LinkUpSlider::Shake;

TEST_F(Slider, AHeavilyLockedBoardHasAMoveByTheThirdShuffle) {
    playsOn = true;
    // The allowance covers the whole board, so it does not limit the locks in this test.
    locksAllowed = BOARD_CELLS;
    for (int round = 0; round < 40; ++round) {
        set({"12345671", "34567123", "56712345", "71234567", "23456712", "45671234", "67123456", "12345671"});
        for (const BoardIndex at : cellsWhere([](BoardIndex cell) { return cell.row < 3; })) {
            piece(at).lock();
        }
        board.postProcessAfterBoardFilled();
        waitUntil([this] { return board.isBoardReady() && board.checkAvailableMoves(); });
        // The log starts afresh with each picture, so the limit of three holds for each round by
        // itself.
        EXPECT_THAT(logged("noMoves"), SizeIs(testing::Le(3)));
    }
}

TEST_F(Slider, AboutOneNewPieceInFiveIsLockedWithinTheAllowance) {
    const auto lockedByRefill = [this](int allowed) {
        locksAllowed = allowed;
        set(Picture(BOARD_ROWS, "________"));
        board.dropPieces();
        // Each locked piece has one lock image, and no image is left from the refill before.
        EXPECT_THAT(shown("BLOCK"), SizeIs(board.lockedPieces().size()));
        return static_cast<int>(board.lockedPieces().size());
    };
    EXPECT_EQ(lockedByRefill(0), 0);
    // One in five of 64 would be about 13, so the allowance is what stops it at 2.
    EXPECT_EQ(lockedByRefill(2), 2);
    int locked = 0;
    for (int round = 0; round < 20; ++round) {
        locked += lockedByRefill(64);
    }
    // Twenty refills of 64 make 1280 pieces, a fifth of which is 256. The standard deviation is
    // about 14, so 40 leaves ample room for chance.
    EXPECT_NEAR(locked, 256, 40);
}

TEST_F(Slider, ALockBlocksItsTwoLinesAndTravelsWithItsPiece) {
    set({"1", "1", "...1", "", ".......2", "......._"});
    piece({4, 7}).lock();
    // The locked piece falls one row into the gap at {5, 7}, and the lines it blocks must move
    // with it, from row 4 to row 5.
    board.dropPieces();
    wait(150);
    EXPECT_EQ(board.lockedPieces(), (IndexList{{5, 7}}));
    EXPECT_TRUE(slider.checkLockPiece({5, 0}, Axis::horizontal, Shake::no));
    EXPECT_TRUE(slider.checkLockPiece({0, 7}, Axis::vertical, Shake::no));
    EXPECT_FALSE(slider.checkLockPiece({5, 0}, Axis::vertical, Shake::no));

    set({"1", "1", "...1"});
    EXPECT_THAT(shown("BLOCK"), IsEmpty());
    EXPECT_TRUE(board.checkAvailableMoves());
    // The only move slides {2, 3} to {2, 0}, so a lock anywhere in row 2 takes it away.
    piece({2, 7}).lock();
    EXPECT_FALSE(board.checkAvailableMoves());
}

TEST_F(Slider, ALevelUpOrGameOverGoesAheadOnceWhenALockStopsShaking) {
    for (const bool isLevelUp : {true, false}) {
        set({});
        piece({0, 0}).lock();
        piece({0, 1}).lock();
        // Both locks in the row shake, yet the board may report only once.
        slider.checkLockPiece({0, 5}, Axis::horizontal, Shake::yes);
        isLevelUp ? board.prepareLevelUp() : board.prepareGameOver();
        board.doubleCheckEngineState();
        wait(300);
        // The shake ended at 100 ms and the report went out then. Asking again must not send it
        // twice.
        board.doubleCheckEngineState();
        EXPECT_THAT(log, ElementsAre(isLevelUp ? "100 readyForLevelUp" : "100 readyForGameOver"));
    }
}

// The landing beside a shaking lock finds two of the three at rest; the third joins them when it is still.
TEST_F(Slider, ARunThatALandingMakesWithAShakingLockGoesOffWhenItStops) {
    set({"", "", "..1", "11_"});
    piece({3, 0}).lock();
    slider.checkLockPiece({3, 5}, Axis::horizontal, Shake::yes);
    board.dropPieces();
    // By 60 ms the piece has landed but the lock shakes on until 100, so the run has to wait. At
    // 160 it must have gone off without another call.
    wait(60);
    EXPECT_THAT(logged("match"), IsEmpty());
    wait(100);
    EXPECT_THAT(logged("match"), ElementsAre(testing::HasSubstr("match 3")));
}

TEST_F(Slider, ASlideCaughtByALevelUpLeavesTheClearAloneAndAKeptLockStaysOnTop) {
    mode = GAME_MODE_ENDLESS;
    set({"1"});
    piece({0, 0}).lock();
    slider.startSlide();
    // The twin that a slide shows at the far edge is left in place on purpose, as the clear has to
    // remove it.
    piece({3, 7}).createFakePiece(1);
    reachTarget();
    wait(50);
    board.clearBoard(Animate::yes);
    // Ending the slide now must not put the board back into play in the middle of the level-up.
    slider.endSlide();
    EXPECT_TRUE(board.isStateLevelUp());
    slider.checkLockPiece({0, 5}, Axis::horizontal, Shake::yes);
    waitFor("boardCleared");

    board.fillBoard(Animate::no, FILL_BOARD_TYPE_DEAL);
    EXPECT_EQ(board.lockedPieces(), (IndexList{{0, 0}}));
    // 64 pieces and one lock: neither the twin nor a second lock has survived.
    EXPECT_THAT(shown(), SizeIs(65));
    const auto drawnAt = [this](std::string_view frame) {
        return std::ranges::find(pieces.children(), shown(frame).front(),
                                 &std::unique_ptr<DisplayObject>::get);
    };
    // Later children are drawn over earlier ones, so a greater position means on top.
    EXPECT_GT(drawnAt("BLOCK"), drawnAt("1-white"));
}

// Only the image is scaled, grows in and bounces; the lock and the aura stand where it stands.
TEST_F(Slider, TheLockAndTheAuraStandUnscaledAtTheImageAndGoWithIt) {
    set({"1", "_", "_", "_", ".......B", "......._", "......._", "......._"});
    piece({0, 0}).lock();
    const DisplayObject& lock = *shown("BLOCK").front();
    const DisplayObject& image = *shown("1-white").front();
    const DisplayObject& bomb = *shown("bomb").front();
    // The aura is the one child without a frame name.
    const auto aura = std::ranges::find_if(pieces.children(),
                                           [](const auto& child) { return child->shownFrameName().empty(); });
    ASSERT_NE(aura, pieces.children().end());
    const DisplayObject& bombAura = **aura;
    EXPECT_EQ(lock.parent(), &pieces);
    // Standing directly before the bomb, the aura is drawn right behind it.
    EXPECT_EQ((aura + 1)->get(), &bomb);

    board.cell({0, 0}).select();
    wait(200);
    EXPECT_NE(image.xScale, PIECE_SCALE);
    EXPECT_EQ(lock.xScale, 1);
    board.deselectCellAtIndex({0, 0});
    board.dropPieces();
    // Caught in mid-fall, where the lock and the aura could lag behind their images. The next wait
    // lets both pieces land, three rows further down.
    wait(100);
    EXPECT_GT(image.position.y, geometry.getPiecePos({0, 0}).y);
    EXPECT_GT(bomb.position.y, geometry.getPiecePos({4, 7}).y);
    EXPECT_EQ(lock.position, image.position);
    EXPECT_EQ(bombAura.position, bomb.position);
    EXPECT_EQ(bombAura.xScale, 1);
    wait(250);
    EXPECT_EQ(lock.position, geometry.getPiecePos({3, 0}));
    EXPECT_EQ(bombAura.position, geometry.getPiecePos({7, 7}));

    const std::size_t withBoth = pieces.children().size();
    board.cell({3, 0}).reset();
    board.cell({7, 7}).reset();
    EXPECT_THAT(shown("BLOCK"), IsEmpty());
    // Each reset takes away two objects: an image with its lock, and an image with its aura.
    EXPECT_THAT(pieces.children(), SizeIs(withBoth - 4));
}

TEST_F(Slider, ASpecialPieceFiresOnlyOnAReadyBoard) {
    set({"F._"});
    // The gap at {0, 2} keeps the board from being ready.
    fire({0, 0});
    EXPECT_THAT(log, IsEmpty());
    set({"F"});
    slider.startSlide();
    fire({0, 0});
    EXPECT_THAT(log, IsEmpty());
    slider.endSlide();
    fire({0, 0});
    EXPECT_THAT(logged("effect"), SizeIs(1));
}

TEST_F(Slider, ASlidPieceReturnsTheWayItCame) {
    struct Case {
        BoardIndex home;
        BoardIndex shownAt;
        // Tells which way round the piece goes home. Dragged forward from {0, 7} and shown at {0,
        // 0}, it goes back over the left edge and comes in at the right, 33.75 units in all, not
        // the 283.5 across the board.
        bool wasDraggedForward;
        // At 2.5 ms a unit. Round the edge it is 20.25 units out and 13.5 back in.
        Millis time;
    };
    const std::vector<Case> cases{{{0, 2}, {0, 2}, true, 0},      {{0, 2}, {0, 3}, true, 101.25},
                                  {{0, 7}, {0, 0}, true, 84.375}, {{0, 0}, {0, 7}, false, 84.375},
                                  {{7, 0}, {0, 0}, true, 84.375}, {{2, 0}, {1, 0}, false, 101.25}};
    for (const Case& c : cases) {
        set({});
        slider.startSlide();
        LinkUpPiece& slid = piece(c.home);
        // Only the image is moved. The cell still owns the piece, and that is where it has to
        // return.
        slid.setPosition(geometry.getPiecePos(c.shownAt));
        slid.createFakePiece(1);
        const Millis start = scheduler.now();
        // Stays at -1 if the callback never comes. A piece that is already at home must still
        // report, after 0 ms.
        Millis took = -1;
        slid.resetSlide(c.home.row == c.shownAt.row ? Axis::horizontal : Axis::vertical, c.wasDraggedForward,
                        [&] { took = scheduler.now() - start; });
        wait(200);
        EXPECT_NEAR(took, c.time, 0.001) << testing::PrintToString(c.home);
        EXPECT_EQ(slid.getPosition(), geometry.getPiecePos(c.home));
        // The twin has to be gone once the piece is home.
        EXPECT_THAT(pieces.children(), SizeIs(64));
    }
}

TEST_F(Slider, TheHintIsOneArrowFromThePieceToItsTarget) {
    set({});
    EXPECT_FALSE(slider.showSlideModeHint());
    set({"1", "1", "...1"});
    hintsOn = false;
    EXPECT_FALSE(slider.showSlideModeHint());
    hintsOn = true;
    EXPECT_TRUE(slider.showSlideModeHint());
    EXPECT_TRUE(slider.showSlideModeHint());
    // The arrow has three parts, so 64 + 3. Asking twice must not leave two arrows.
    ASSERT_THAT(shown(), SizeIs(67));
    EXPECT_EQ(shown("1").at(0)->position, geometry.getPiecePos({2, 0}));
    EXPECT_EQ(shown("2").at(0)->position, geometry.getPiecePos({2, 3}));
    const DisplayObject& body = *shown("3").at(0);
    // Three cells lie between piece and target, 121.5 units, and the body spans two and a half of
    // them.
    EXPECT_DOUBLE_EQ(body.size().height * body.yScale, 101.25);
    EXPECT_EQ(body.rotation, 90);
    slider.hideHint();
    EXPECT_THAT(shown(), SizeIs(64));
}

TEST_F(Slider, PiecesThatWouldMatchAreDarkenedWithTheirTwins) {
    const auto darkened = [this] {
        return std::ranges::count(shown(), Color{0.2, 0.2, 0.2, 0.4}, &DisplayObject::fill);
    };
    set({"1", "133..222", "1"});
    slider.startSlide();
    piece({1, 7}).createFakePiece(1);
    slider.showHightlightMatchedPiece({1, 3}, Axis::horizontal);
    // The line through {1, 3} touches the three 1s in column 0 and the three 2s in row 1. The twin
    // of {1, 7} is the seventh.
    EXPECT_EQ(darkened(), 7);
    slider.showHightlightMatchedPiece({0, 3}, Axis::horizontal);
    // Row 0 only touches the column of 1s, and the earlier marks must be taken back.
    EXPECT_EQ(darkened(), 3);
    // One of the darkened pieces vanishes first, so the clean-up has to cope with an empty cell.
    board.cell({0, 0}).reset();
    slider.disLightMatchedPieces();
    EXPECT_EQ(darkened(), 0);
}

TEST_F(Slider, TheTutorialBoardTeachesItsTwoSlides) {
    const TutorialInfo info = board.fillBoardForTutorial(Animate::no, FILL_BOARD_TYPE_DEAL);
    EXPECT_FALSE(board.checkMatches());
    EXPECT_TRUE(board.wouldMatch(info.index1, info.desIndex1));
    EXPECT_TRUE(board.wouldMatch(info.index2, info.desIndex2));
    // A slide that ends where it began moves nothing and so can't match.
    EXPECT_FALSE(board.wouldMatch({7, 0}, {7, 0}));
}

} // namespace
} // namespace quorble
