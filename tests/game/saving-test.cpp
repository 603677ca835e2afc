/*
 * Plays games, leaves or kills them in several ways, then continues them and compares what comes
 * back with what was there. Most tests go through the PlayTest fixture: a record is put in place,
 * moves are played, standing() is taken, and the same reading is repeated after a restart. Others
 * read the save file directly, or hand damaged records to readSavedGame without a running game.
 * The last test uses standing() for another purpose, to compare whole runs played at different
 * frame lengths.
 */
#include "game/play-test.h"
#include "platform/files.h"

namespace quorble::test {
namespace {

// The members of a record, as far down as it goes, with the kinds of their values.
Json shapeOf(const Json& record) {
    // Arrays are leaves here and give only "array", so two boards with different cells have the
    // same shape. Numbers give "number" whether whole or fractional.
    if (!record.is_object()) {
        return record.type_name();
    }
    Json shape = Json::object();
    for (const auto& [key, member] : record.items()) {
        shape[key] = shapeOf(member);
    }
    return shape;
}

class Saving : public PlayTest {
protected:
    // All that a player would miss.
    auto standing() {
        // The tuple holds copies, so a standing taken before a restart keeps its numbers while the
        // game behind the getters is replaced.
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
        // The move takes the game away from the record it was started from, so that continuing
        // from that old record would show up as a difference.
        moveAndJudge(MATCHING_MOVE);
        wait(1000);
        // A cascade still running would go on changing score and cells after they were read, so
        // both are taken only once the board is at rest.
        ASSERT_TRUE(player().waitUntilReady());
        const auto left = standing();
        const auto cells = board().getSaveBoardData();
        leave();
        restartAndContinue(mode);
        EXPECT_EQ(standing(), left);
        EXPECT_EQ(board().getSaveBoardData().items, cells.items);
    }
}

// The file holds the board "M.1", "11", ".......a" (the multi-destroy piece of colour 5) on the usual ground.
TEST_P(Saving, AGameStoredByAnEarlierRunIsContinuedAndStoredAgainInItsShape) {
    const std::string stored = platform::readFile(fixtureFolder() / "0game-data.vrd").value();
    writeSeenState();
    folder.write(saveFileOf(GAME_MODE_ARCADE), stored);
    restartAndContinue(GAME_MODE_ARCADE);
    EXPECT_EQ(std::tuple(level(), score(), timeLeft(), game().arcadeManager.getStonesCount(),
                         game().pointsManager.getLevelPoints()),
              std::tuple(3, 1234, 77, 5, 260));
    const Picture dealt{"M.1", "11", "", "", "", "", "", ".......a"};
    for (const BoardIndex at : ALL_CELLS) {
        EXPECT_EQ(board().cell(at).value, valueAt(dealt, at)) << testing::PrintToString(at);
    }
    // The cell comparison above covers values only. The colour that the multi-destroy piece
    // carries is a separate field and needs its own check.
    EXPECT_EQ(board().cell({0, 0}).piece->colorValue, 5);

    moveAndJudge(MATCHING_MOVE);
    ASSERT_TRUE(player().waitUntilReady());
    quit();
    const Json saved = readFile(saveFileOf(GAME_MODE_ARCADE));
    // The move has changed score and cells, so only the member names and kinds can still match the
    // stored text.
    EXPECT_EQ(shapeOf(saved), shapeOf(Json::parse(stored)));
    const Json multiDestroy = Json::parse(R"({"value": 103, "colorValue": 5})");
    std::ptrdiff_t cellsHoldingIt = 0;
    for (const Json& row : saved["boardData"]["board"]) {
        // Whole objects are compared, so a cell with an extra member or another colour is not
        // counted. A total of 1 means the piece was neither lost nor doubled on its way through
        // loading, a move and saving.
        cellsHoldingIt += std::ranges::count(row, multiDestroy);
    }
    EXPECT_EQ(cellsHoldingIt, 1);
    EXPECT_GT(saved["levelData"]["score"], 1234);
}

TEST_P(Saving, EveryBoardDealtIsSavedBeforeItIsPlayed) {
    struct Deal {
        const char* what;
        std::function<void()> play;
        int level;
    };
    const std::vector<Deal> deals{
        {"a new game's", [this] { playNew(GAME_MODE_SCORE_PANIC); }, 1},
        {"the next level's",
         [this] {
             // With progress at 990 the one matching move is enough to finish level 1, and the
             // board under test is the one dealt for level 2.
             playSaved({.mode = GAME_MODE_SCORE_PANIC, .progress = 990, .board = ONE_MOVE});
             moveAndJudge(MATCHING_MOVE);
             ASSERT_TRUE(waitForBoardOfLevel(2));
         },
         2},
        {"a retried level's",
         [this] {
             // One second is left, so the time runs out by waiting alone. The retry deals level 4
             // again, not level 1.
             playSaved({.mode = GAME_MODE_SCORE_PANIC, .level = 4, .remainingTime = 1, .board = ONE_MOVE});
             ASSERT_TRUE(waitUntil([this] { return isTimeUpShown(); }));
             pressInDialog("RETRY");
             ASSERT_TRUE(waitUntil([this] { return board().isInPlay(); }));
         },
         4},
    };
    for (const auto& [what, play, dealtLevel] : deals) {
        SCOPED_TRACE(what);
        // The game of the previous round has to be gone before its file is removed, or it could
        // write the file again.
        kill();
        std::filesystem::remove(folder.path() / saveFileOf(GAME_MODE_SCORE_PANIC));
        play();
        // Read before the kill, because afterwards the file is all that is left to compare with.
        const SaveBoardData dealt = board().getSaveBoardData();
        // Killed, as a crash would: only what was saved before is there.
        kill();
        const auto saved = readSavedGame(readFile(saveFileOf(GAME_MODE_SCORE_PANIC)), GAME_MODE_SCORE_PANIC);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->levelData.level, dealtLevel);
        // For the retried level the number 4 is the same before and after. The full time limit
        // tells the new save from the record with 1 second that the round began with.
        EXPECT_EQ(saved->levelData.remainingTime, timeLimitOfLevel(GAME_MODE_SCORE_PANIC, dealtLevel));
        EXPECT_EQ(saved->boardData.items, dealt.items);
    }
}

TEST_P(Saving, LeavingACompletedLevelSavesTheNextWithItsFullTime) {
    // While the cascade runs, and while the board is cleared.
    for (const LinkUpState state : {LINKUP_STATE_PRE_LEVEL_UP, LINKUP_STATE_LEVEL_UP}) {
        playSaved({.level = 10, .remainingTime = 9, .progress = 59, .board = {"..a", "aa"}});
        moveAndJudge(MATCHING_MOVE);
        // The two rounds leave at different moments of the same level change, so the wait has to
        // stop in the very state asked for.
        ASSERT_TRUE(waitUntil([&] { return board().state() == state; }));
        leaveByPause();
        enterGame(GAME_MODE_ARCADE, Start::continueGame);
        // The record went in at level 10 with 9 seconds left. Level 11 with 510 seconds and 6
        // stones to go shows that the completed level is not played again and its clock is not
        // resumed.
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
    // A refused save must still lead to a game that can be played, not just to one that shows
    // zeros.
    EXPECT_TRUE(playUntil([this] { return score() > 0; }));
    quit();
    EXPECT_EQ(readFile(saveFileOf(GAME_MODE_ENDLESS)), other);
}

TEST(SavedGameRecord, IsRefusedForAFieldThatIsMissingMistypedOrOutOfRange) {
    const Json sound = GameHarness::recordOf({.level = 4, .score = 900, .remainingTime = 20});
    // The undamaged record has to be accepted first. Otherwise the refusals below would say
    // nothing about the damage.
    ASSERT_TRUE(readSavedGame(sound, GAME_MODE_ARCADE));
    EXPECT_FALSE(readSavedGame(sound, GAME_MODE_SCORE_PANIC));
    // Each entry breaks one field by kind or by range: 1e12 is a number but far beyond a 32-bit
    // int, 1.5 is not whole, and "900" is the right figure as text.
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
        // A fresh copy for each entry keeps the damages apart, so a refusal can be put down to the
        // one field named in the message.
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
            // For a time of 1000 this makes 50 frames of 20, 25 of 40 or one of 1000. A frame of
            // 30 would run 34 times and end at 1020, and the touches would then come at different
            // times.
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
            // Even seconds use a special piece if there is one, and the others make the last
            // matching move. The choice depends on the board alone, so equal boards get equal
            // touches.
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
    // Has to come before the next play, which replaces the game that score() reads. It shows that
    // the run did something, since idle runs would be equal too.
    EXPECT_GT(score(), 500);
    EXPECT_EQ(play(40, true), undrawn);
    EXPECT_EQ(play(1000, false), undrawn);
}

} // namespace
} // namespace quorble::test
