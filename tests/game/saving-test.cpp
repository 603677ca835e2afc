#include "game/play-test.h"

namespace quorble::test {
namespace {

class Saving : public PlayTest {
protected:
    // All that a player would miss.
    auto standing() {
        return std::tuple{values(),
                          level(),
                          score(),
                          timeLeft(),
                          game().arcadeManager.getStonesCount(),
                          game().scorePanicManager.getScore(),
                          game().endlessModeManager.getElapseTime()};
    }
};
QUORBLE_IN_BOTH_SCHEMES(Saving);

TEST_P(Saving, AGameIsContinuedAsItWasLeftSuspendedOrClosed) {
    const std::vector<std::pair<GameMode, Callback>> ways{
        {GAME_MODE_ARCADE, [this] { leaveByPause(); }},
        {GAME_MODE_SCORE_PANIC, [this] { rig().runtime.systemEvent(platform::SystemEvent::suspend); }},
        {GAME_MODE_ENDLESS, [this] { quit(); }},
    };
    for (const auto& [mode, leave] : ways) {
        SCOPED_TRACE(mode);
        playSaved({.mode = mode,
                   .level = 2,
                   .score = 700,
                   .remainingTime = 95,
                   .progress = 4,
                   .board = {"..1.M", "11", "", "", "", "......3.", "....33.2", ".....W"}});
        moveAndJudge(MATCHING_MOVE);
        wait(1000);
        ASSERT_TRUE(player().waitUntilReady());
        const auto left = standing();
        const auto cells = board().getSaveBoardData();
        leave();
        restartAndContinue(mode);
        EXPECT_EQ(standing(), left);
        EXPECT_EQ(board().getSaveBoardData().items, cells.items);
    }
}

TEST_P(Saving, LeavingACompletedLevelSavesTheNextWithItsFullTime) {
    // While the cascade runs, and while the board is cleared.
    for (const LinkUpState state : {LINKUP_STATE_PRE_LEVEL_UP, LINKUP_STATE_LEVEL_UP}) {
        playSaved({.level = 10, .remainingTime = 9, .progress = 59, .board = {"..a", "aa"}});
        moveAndJudge(MATCHING_MOVE);
        ASSERT_TRUE(waitUntil([&] { return board().state() == state; }));
        leaveByPause();
        enterGame(GAME_MODE_ARCADE, Start::continueGame);
        EXPECT_EQ(level(), 11);
        EXPECT_EQ(timeLeft(), 510);
        EXPECT_EQ(game().arcadeManager.getDisplayStonesCount(), 6);
    }
}

TEST_P(Saving, ARefusedSaveStartsANewGameAndLeavesTheOtherModesAlone) {
    Json damaged = recordOf({.level = 4, .score = 900});
    damaged.erase("boardData");
    const Json other = recordOf({.mode = GAME_MODE_ENDLESS, .level = 2});
    writeSeenState();
    writeFile(saveFileOf(GAME_MODE_ARCADE), damaged);
    writeFile(saveFileOf(GAME_MODE_ENDLESS), other);
    restartAndContinue(GAME_MODE_ARCADE);
    EXPECT_THAT(takeLog(), testing::HasSubstr("ERROR: invalid game data!"));
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(playUntil([this] { return score() > 0; }));
    quit();
    EXPECT_EQ(readFile(saveFileOf(GAME_MODE_ENDLESS)), other);
}

TEST(SavedGameRecord, IsRefusedForAFieldThatIsMissingMistypedOrOutOfRange) {
    const Json sound = GameHarness::recordOf({.level = 4, .score = 900, .remainingTime = 20});
    ASSERT_TRUE(readSavedGame(sound, GAME_MODE_ARCADE));
    EXPECT_FALSE(readSavedGame(sound, GAME_MODE_SCORE_PANIC));
    const std::vector<std::pair<std::string, Json>> damages{
        {"/levelData", 3},
        {"/levelData/level", 0},
        {"/levelData/level", 1e12},
        {"/levelData/level", 1.5},
        {"/levelData/score", -1},
        {"/levelData/score", "900"},
        {"/levelData/remainingTime", -1},
        {"/levelData/remainingTime", 1e6},
        {"/levelData/gameOver", "no"},
        {"/levelData/arcadeMode/stones", nullptr},
        {"/pointData", nullptr},
        {"/boardData/board", 1},
    };
    for (const auto& [field, value] : damages) {
        Json record = sound;
        record[Json::json_pointer(field)] = value;
        EXPECT_FALSE(readSavedGame(record, GAME_MODE_ARCADE)) << field << " = " << value;
    }
}

// Touches come at whole seconds, which every frame length here divides.
TEST_P(Saving, TheSameSeedAndTouchesGiveTheSameGameAtAnyFrameRateDrawnOrNot) {
    const auto play = [this](Millis frame, bool isDrawn) {
        playSaved({.level = 25, .board = {"..1.B..S", "11", "", "", "..G", "", "....X"}});
        platform::DrawList picture;
        const auto pass = [&](Millis time) {
            for (int count = 0; count * frame < time; ++count) {
                rig().runtime.advance(frame);
                if (isDrawn) {
                    rig().runtime.draw(picture);
                }
            }
        };
        for (int second = 0; second < 25; ++second) {
            const auto special = board().getPowerupIndexForTutorial();
            const auto moves = player().matchingMoves();
            if (special && second % 2 == 0) {
                player().doubleTap(*special);
            } else if (!moves.empty()) {
                player().makeMove(moves.back());
            }
            pass(1000);
        }
        return std::pair{standing(), board().lockedPieces()};
    };
    const auto undrawn = play(20, false);
    EXPECT_GT(score(), 500);
    EXPECT_EQ(play(40, true), undrawn);
    EXPECT_EQ(play(1000, false), undrawn);
}

} // namespace
} // namespace quorble::test
