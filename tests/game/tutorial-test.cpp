#include "game/play-test.h"

namespace quorble::test {
namespace {

class FirstGame : public PlayTest {
protected:
    int step() { return game().tutorial.shownStep(); }
    bool isTutorialOver() { return !game().tutorial.isShowing(); }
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
        ASSERT_TRUE(waitUntil([this] { return step() > 0 || isTutorialOver(); }));
    }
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
    player().doubleTap({7, powerUp.col == 7 ? 0 : 7});
    EXPECT_FALSE(rig().overlay());
    takeStep();
    wait(2000);
    EXPECT_TRUE(showsText("special 'brown garnet' gem"));
    EXPECT_EQ(timeLeft(), 210);

    const int scoreBefore = score();
    pressInDialog("close-button");
    wait(1500);
    EXPECT_TRUE(isTutorialOver());
    EXPECT_GT(score(), scoreBefore);
    EXPECT_EQ(timeLeft(), 209);

    open(GAME_MODE_ARCADE);
    EXPECT_TRUE(isTutorialOver());
    EXPECT_FALSE(rig().overlay());
}

TEST_P(FirstGame, TakesNoMoveWhileItWaitsForACascade) {
    open(GAME_MODE_ENDLESS);
    takeStep();
    ASSERT_EQ(step(), 0);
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
    EXPECT_EQ(step(), 2);
}

// A refill spoils a step only rarely, so the tutorial is given a second move that never matches.
TEST_P(FirstGame, PassesOverASpoiltMoveAndEndsWhenThereIsNoPowerUp) {
    for (const bool makesPowerUp : {true, false}) {
        open(GAME_MODE_SCORE_PANIC);
        wait(500);
        const CellMove first = taughtMove(makesPowerUp ? 1 : 2);
        const auto [from, to] = MISSING_MOVE;
        Group layer;
        game().tutorial.init(layer, {first.from, first.to, from, to, {{first.from}, {from}}}, board());
        ASSERT_TRUE(game().tutorial.start());
        moveAndJudge(first);
        waitForNextStep();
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
    rig().touch(platform::TouchPhase::ended, rig().centreOf(taughtMove(1).to));
    waitForNextStep();
    wait(3000);
    EXPECT_EQ(timeLeft(), 260);
}

// A phone suspends an app before it may kill it; a crash leaves only the save that followed the deal.
TEST_P(FirstGame, ComesBackWithTheAppAndIsNeverDealtWithoutIt) {
    struct Leaving {
        GameMode mode;
        int stepsTaken;
        std::function<void()> leave;
        bool savesOnLeaving;
    };
    const std::vector<Leaving> ways{
        {GAME_MODE_SCORE_PANIC, 1, [this] { quit(); }, true},
        {GAME_MODE_ARCADE, 0, [this] { rig().runtime.systemEvent(platform::SystemEvent::suspend); }, true},
        {GAME_MODE_ENDLESS, 2, [this] { kill(); }, false},
    };
    for (const auto& [mode, stepsTaken, leave, savesOnLeaving] : ways) {
        SCOPED_TRACE(mode);
        kill();
        writeFile("state-data.vrd", PlayerState().record());
        open(mode);
        waitForNextStep();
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

        for (int taken = 0; taken < 3 && !isTutorialOver(); ++taken) {
            ASSERT_EQ(step(), taken + 1);
            takeStep();
            waitForNextStep();
        }
        if (mode == GAME_MODE_ARCADE) {
            pressInDialog("close-button");
        }
        ASSERT_TRUE(waitUntil([this] { return isTutorialOver(); }, 2000));
        wait(1100);
        EXPECT_LT(timeToGo(), timeShown);
        if (mode == GAME_MODE_SCORE_PANIC) {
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
