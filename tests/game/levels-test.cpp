/*
 * Follows games over the borders between levels: winning one, running out of time, retrying,
 * leaving and coming back. Most tests save a game just short of a target or of the last second, so
 * that one move or a short wait tips it over. A won level stops the clock and leads to a new
 * board, which waitForBoardOfLevel awaits, while lost time first lets the board come to rest and
 * then opens the game over dialog. Sounds and service calls are emptied when read, so a count
 * covers only what came since the last reading.
 */
#include "game/play-test.h"

namespace quorble::test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

class Levels : public PlayTest {
protected:
    // Taking the calls also removes them, so asking twice counts a submission only once.
    int scoresSubmitted() { return countHolding(takeServiceCalls(), "Score "); }
};
QUORBLE_IN_BOTH_SCHEMES(Levels);

TEST_P(Levels, ScorePanicIsPlayedFromANewGameIntoItsSecondLevel) {
    playNew(GAME_MODE_SCORE_PANIC);
    EXPECT_THAT(texts(), IsSupersetOf({"0", "1", "1,000"}));
    EXPECT_EQ(timeLeft(), 260);
    // Any matching moves will do, since the test is about the end of the level and not about a
    // particular board.
    ASSERT_TRUE(playUntil([this] { return game().levelManager.isLevelCompleted(); }));
    EXPECT_FALSE(isClockRunning());
    wait(2250);
    EXPECT_TRUE(waitUntil([this] { return showsFrame("LEVEL-UP"); }, 100));
    ASSERT_TRUE(waitForBoardOfLevel(2));
    EXPECT_EQ(timeLeft(), 280);
    EXPECT_EQ(combo(), 0);
    // A little over a second proves that the clock of the new level is running and not merely set.
    wait(1150);
    EXPECT_EQ(timeLeft(), 279);
}

TEST_P(Levels, EveryTenthLevelBringsNewArtAndEachLevelTheNextTrack) {
    const auto artSets = schemeConstants(GetParam()).PIECE_GROUP_LIST;
    const auto artSet = [this] { return game().linkUpEngine->getPiecesGroup(); };
    // Returns the digit that ends the name of the first track heard, or 0 if none was started.
    const auto trackStarted = [this] {
        const Strings sounds = takeSounds();
        const auto track = std::ranges::find_if(sounds, [](auto& name) { return name.starts_with("track"); });
        return track == sounds.end() ? 0 : track->back() - '0';
    };
    // Level 9 wants 1800 points, so the 30 of one match are enough from 1790.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .level = 9, .progress = 1790, .board = ONE_MOVE});
    EXPECT_EQ(artSet(), artSets[0]);
    const int first = trackStarted();
    moveAndJudge(MATCHING_MOVE);
    ASSERT_TRUE(waitForBoardOfLevel(10));
    wait(110);
    EXPECT_EQ(artSet(), artSets[1]);
    // The four tracks go round: after 2 comes 3, and after 4 comes 1. The expected number is at
    // least 1, so a track that never started fails the check.
    EXPECT_EQ(trackStarted(), first % 4 + 1);

    leaveByPause();
    enterGame(GAME_MODE_ARCADE);
    EXPECT_EQ(artSet(), artSets[1]) << "a new game starts with the second set";
}

TEST_P(Levels, ZenChangesItsGemsEveryFiveMinutesAndNeverRunsOut) {
    // Three seconds are missing to the five minutes but only one remains on the clock. A mode that
    // heeded the clock would be over before its gems change.
    playSaved({.mode = GAME_MODE_ENDLESS, .remainingTime = 1, .progress = 297, .board = ONE_MOVE});
    const int artSet = game().linkUpEngine->getPiecesGroup();
    EXPECT_THAT(texts(), IsSupersetOf({"--", "00:04:57"}));
    moveAndJudge(MATCHING_MOVE);
    EXPECT_EQ(score(), 30);
    EXPECT_EQ(combo(), 0);
    ASSERT_TRUE(waitUntil([this] { return showsFrame("NEW-MONSTER"); }));
    ASSERT_TRUE(waitForBoardOfLevel(2));
    EXPECT_FALSE(rig().overlay());
    EXPECT_EQ(scoresSubmitted(), 1);
    EXPECT_NE(game().linkUpEngine->getPiecesGroup(), artSet);
    // The time played runs on through the change and does not start again at zero.
    EXPECT_GT(game().endlessModeManager.getElapseTime(), 300);
    const int before = score();
    EXPECT_TRUE(playUntil([&] { return score() > before; }));
}

TEST_P(Levels, EachArcadePhaseIsIntroducedOnce) {
    struct Phase {
        int lastLevelBefore;
        int stonesOfThatLevel;
        Picture board;
        const char* words;
        const char* icon;
        const char* stonesWanted;
    };
    // Begins with no introduction recorded as seen, so the first arcade game has to open one.
    writeSeenState(0);
    launchToMenu();
    enterGame(GAME_MODE_ARCADE);
    wait(2000);
    EXPECT_TRUE(showsText("special 'brown garnet' gem"));
    EXPECT_THAT(texts(), Contains("15"));
    EXPECT_EQ(timeLeft(), 210);

    for (const Phase& phase : {Phase{10, 60, {"..a", "aa"}, "collecting grey quartz", "ARCADE-GREY", "6"},
                               {20, 33, {"..b", "bb"}, "collecting the purple gems", "ARCADE-PURPLE", "4"},
                               {30, 22, {"..c", "cc"}, "very rare uncut rubies", "ARCADE-RED", "3"}}) {
        SCOPED_TRACE(phase.words);
        // Each phase is entered by a fresh start of the game, so what has been introduced already
        // must survive a restart.
        kill();
        // The saved count is three short of the level's need, 57 of 60 at level 10 for example,
        // and the move matches exactly three stones.
        writeSave(
            {.level = phase.lastLevelBefore, .progress = phase.stonesOfThatLevel - 3, .board = phase.board});
        restartAndContinue(GAME_MODE_ARCADE);
        takeSounds();
        moveAndJudge(MATCHING_MOVE);
        EXPECT_EQ(timesHeard("stone-destroy"), 1);
        ASSERT_TRUE(waitForBoardOfLevel(phase.lastLevelBefore + 1));
        wait(DIALOG_TIME);
        EXPECT_TRUE(showsText(phase.words));
        EXPECT_TRUE(showsFrame(phase.icon));
        // The dialog names what the new level needs, not the one just won: 6 stones for level 11,
        // 4 for 21 and 3 for 31.
        EXPECT_THAT(texts(), Contains(phase.stonesWanted));
        pressInDialog("close-button");
        // The clock waits for the dialog and has to start soon after it is closed.
        EXPECT_TRUE(waitUntil([this] { return isClockRunning(); }, 200));
    }

    kill();
    // Level 31 wants three stones, which this move supplies. Level 32 lies in the same phase, so
    // no dialog may open, nor may the first introduction return with a new game.
    writeSave({.level = 31, .board = {"..d", "dd"}});
    restartAndContinue(GAME_MODE_ARCADE);
    moveAndJudge(MATCHING_MOVE);
    ASSERT_TRUE(waitForBoardOfLevel(32));
    EXPECT_FALSE(rig().overlay());
    leaveByPause();
    enterGame(GAME_MODE_ARCADE);
    EXPECT_FALSE(rig().overlay());
}

// Stones stay on the board from level to level, so a board of them is dealt again as it was: without a move.
TEST_P(Levels, AnArcadeBoardWithoutAMoveIsShuffledThoughNoDialogOpens) {
    playSaved({.progress = 14,
               .board = {"XYaYXYXY", "aaGNGNGN", "XYXYXYXY", "GNGNGNGN", "XYXYXYXY", "GNGNGNGN", "XYXYXYXY",
                         "GNGNGNGN"}});
    moveAndJudge(MATCHING_MOVE);
    ASSERT_TRUE(waitForBoardOfLevel(2));
    ASSERT_FALSE(board().checkAvailableMoves());
    EXPECT_TRUE(showsFrame("NO-MOVE"));
    wait(900);
    // The clock has to stay still while the board is being shuffled.
    EXPECT_FALSE(isClockRunning());
}

TEST_P(Levels, AShuffleThatWinsTheLevelLeavesTheClockStopped) {
    // So few colours that the shuffle cannot but match.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .remainingTime = 1, .progress = 990});
    EXPECT_TRUE(showsFrame("NO-MOVE"));
    ASSERT_TRUE(waitUntil([this] { return game().levelManager.isLevelCompleted(); }));
    EXPECT_FALSE(isClockRunning());
    ASSERT_TRUE(waitForBoardOfLevel(2));
    // Only one second was left. A clock set going again after the shuffle would run out before the
    // next board and open the game over dialog.
    EXPECT_FALSE(rig().overlay());
    EXPECT_EQ(timeLeft(), 280);
}

TEST_P(Levels, TimeRunsOutOnceAndARetryKeepsLevelAndScore) {
    playSaved({.level = 3, .score = 1500, .remainingTime = 32, .progress = 7, .board = ONE_MOVE});
    takeSounds();
    ASSERT_TRUE(waitUntil([this] { return isTimeUpShown(); }, 32'100));
    // Leaves time for a second ending to be heard or submitted, so that the counts of one below
    // mean something.
    wait(3000);
    const Strings sounds = takeSounds();
    EXPECT_EQ(countHolding(sounds, "countdown-timer-tick"), 31);
    EXPECT_EQ(countHolding(sounds, "game-over"), 1);
    EXPECT_EQ(scoresSubmitted(), 1);
    EXPECT_TRUE(showsText("Points scored: 1,500"));

    pressInDialog("RETRY");
    ASSERT_TRUE(waitForBoardOfLevel(3));
    // Level and score are kept, but the seven stones collected are not: the full 25 of level 3 are
    // wanted again, and the clock is back at its limit of 270.
    EXPECT_THAT(texts(), IsSupersetOf({"3", "1,500", "25"}));
    EXPECT_EQ(timeLeft(), 270);
    EXPECT_TRUE(playUntil([this] { return score() > 1500; }));
    EXPECT_TRUE(isClockRunning());
}

// The time runs out in score panic, or another five minutes of Zen have been played.
TEST_P(Levels, OnlyAScoreAboveZeroIsSubmitted) {
    struct Row {
        GameMode mode;
        int score;
        int submitted;
    };
    // Each mode is tried with 0 and with 1, the two sides of the border. No move is made, so the
    // saved total is the one that would be submitted.
    for (const auto& [mode, total, submitted] : {Row{GAME_MODE_SCORE_PANIC, 0, 0},
                                                 {GAME_MODE_SCORE_PANIC, 1, 1},
                                                 {GAME_MODE_ENDLESS, 0, 0},
                                                 {GAME_MODE_ENDLESS, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << mode << " with " << total);
        const bool isZen = mode == GAME_MODE_ENDLESS;
        playSaved({.mode = mode,
                   .score = total,
                   .remainingTime = 1,
                   .progress = isZen ? 299 : 0,
                   .board = ONE_MOVE});
        // Discards the calls made while the game was being loaded.
        takeServiceCalls();
        ASSERT_TRUE(waitUntil([&] { return isZen ? waitForBoardOfLevel(2) : isTimeUpShown(); }));
        EXPECT_EQ(scoresSubmitted(), submitted);
    }
}

TEST_P(Levels, TheCountStillNeededShowsZeroOnceTheTargetIsPassed) {
    struct Row {
        GameMode mode;
        int nearTarget;
        int pastTarget;
        Picture board;
        const char* stillNeeded;
    };
    // The move matches three stones where one is needed, or makes 30 points where 10 are.
    for (const auto& [mode, nearTarget, pastTarget, picture, stillNeeded] :
         {Row{GAME_MODE_ARCADE, 14, 16, {"..a", "aa"}, "1"},
          {GAME_MODE_SCORE_PANIC, 990, 1010, ONE_MOVE, "10"}}) {
        SCOPED_TRACE(mode);
        // With a score of 500 the 0 that is looked for cannot be the score. Here 15 - 16 and 1000
        // - 1010 would be negative, and both must be shown as 0.
        playSaved({.mode = mode, .score = 500, .progress = pastTarget, .board = picture});
        EXPECT_THAT(texts(), Contains("0"));
        EXPECT_THAT(texts(), Not(Contains(StartsWith("-"))));

        playSaved({.mode = mode, .score = 500, .progress = nearTarget, .board = picture});
        EXPECT_THAT(texts(), Contains(stillNeeded));
        EXPECT_THAT(texts(), Not(Contains("0")));
        moveAndJudge(MATCHING_MOVE);
        ASSERT_TRUE(game().levelManager.isLevelCompleted());
        EXPECT_THAT(texts(), Contains("0"));
        EXPECT_THAT(texts(), Not(Contains(StartsWith("-"))));
    }
}

TEST_P(Levels, TimeUpWaitsForTheCascadeWhichWinsNothing) {
    // Once the run has gone, a stone falls into line with two more.
    playSaved({.remainingTime = 1, .progress = 13, .board = {"a.1", "11", "a", "a"}});
    wait(700);
    moveAndJudge(MATCHING_MOVE);
    // The match is judged at about 0.8 s and the refill follows 500 ms later, so the last second
    // ends between the two. The game is then over, but the dialog has to wait for the falling
    // pieces.
    wait(200);
    ASSERT_TRUE(game().levelManager.isGameOver());
    EXPECT_FALSE(rig().overlay());
    const int finalScore = score();
    ASSERT_TRUE(waitUntil([this] { return isTimeUpShown(); }));
    EXPECT_TRUE(board().isIdle());
    // Long enough for a late win or a second ending to show itself.
    wait(6000);
    EXPECT_EQ(score(), finalScore);
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(timesHeard("game-over"), 1);
    EXPECT_EQ(scoresSubmitted(), 1);
}

TEST_P(Levels, NothingOfAGameOutlastsIt) {
    playSaved({.remainingTime = 1, .board = ONE_MOVE});
    // The miss leaves a hint pending, and the time runs out on its way home.
    wait(900);
    // A slide is judged as soon as it is released, so it is given three cells to travel back and
    // is still moving when the second ends.
    player().makeMove({{6, 2}, {6, isSlider() ? 5 : 3}});
    ASSERT_TRUE(waitUntil([this] { return isTimeUpShown(); }));
    pressInDialog("MENU");
    wait(SCENE_TIME);
    EXPECT_EQ(rig().runtime.scheduler().liveTweens(), 0);
    takeSounds();
    // Outlasts the five seconds after which the pending hint would have come.
    wait(6000);
    EXPECT_THAT(takeSounds(), testing::IsEmpty());

    // A game that ran out is not offered again.
    ASSERT_TRUE(rig().press("PLAY-BUTTON"));
    pressInDialog("ARCADE-MODE");
    // The game opens straight from the mode button, without a question about continuing.
    ASSERT_TRUE(rig().isOnGameScreen());
    wait(SCENE_TIME + 200);
    leaveByPause();
    enterGame(GAME_MODE_SCORE_PANIC);
    EXPECT_EQ(timeLeft(), 260);
    EXPECT_THAT(board().checkInvariants(), testing::IsEmpty());
}

TEST_P(Levels, AFreezeHoldsTheClockForElevenSteps) {
    playSaved({.remainingTime = 100, .board = {"..1", "11", "", "", "", "", "", ".......F"}});
    player().doubleTap({7, 7});
    takeSounds();
    // Nothing thaws in the first 10.9 s. By 11.9 s the ice has gone but the clock still shows 100,
    // and the first second is counted by 12.1 s.
    wait(10'900);
    EXPECT_EQ(timesHeard("freezing-destroy"), 0);
    wait(1000);
    EXPECT_EQ(timesHeard("freezing-destroy"), 1);
    EXPECT_EQ(timeLeft(), 100);
    wait(200);
    EXPECT_EQ(timeLeft(), 99);
}

TEST_P(Levels, AFreezeThatWinsTheLevelLeavesNoIce) {
    // The special piece is worth ten points, which make exactly the 1000 needed, so the freeze has
    // no level left to hold.
    playSaved({.mode = GAME_MODE_SCORE_PANIC, .progress = 990, .board = {"..1...F", "11"}});
    player().doubleTap({0, 6});
    EXPECT_TRUE(game().levelManager.isLevelCompleted());
    EXPECT_FALSE(game().timerManager.isFrozen());
    ASSERT_TRUE(waitForBoardOfLevel(2));
    // Any ice would be heard to thaw when the game ends.
    leaveByPause();
    EXPECT_EQ(timesHeard("freezing-destroy"), 0);
}

} // namespace
} // namespace quorble::test
