// The outside services, as a player meets them.

#include "rig/driver.h"
#include "support/installation.h"

namespace quorble::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Puts a Zen game into the cloud store, as a run of the game would have.
void storeInCloud(Installation& app, const std::string& text) {
    // The 1 in the key is the number of the Zen mode, the same as in the file name 1game-data.vrd.
    app.game().clients.cloud().setString("game1", text);
    app.game().clients.flush();
}

Json zenGame(int level, int score) {
    return GameHarness::recordOf(
        {.mode = GAME_MODE_ENDLESS, .level = level, .score = score, .board = {"11.1"}});
}

// Goes through the same "continue" as a player would, so reading the score also loads the stored
// game and makes it the current one. Some callers want only that effect.
int scoreOnContinuing(Installation& app) {
    app.enterGame(GAME_MODE_ENDLESS, Start::continueGame);
    return app.game().scoreManager.getScore();
}

TEST(Leaderboard, ShowsAFinishedGamesScoreAlsoAfterARestart) {
    Installation app;
    app.runOutOfTime(12'345);
    app.press("MENU");
    app.wait(SCENE_FADE);
    // The first round reads the board in the run that made the score, the second after a quit and
    // a new launch.
    for (int run = 0; run < 2; ++run) {
        app.press("CROWN-BUTTON");
        EXPECT_THAT(app.texts(), testing::IsSupersetOf({"Score Panic", "12,345"}));
        app.rig().tap({});
        // The tap must have closed the leaderboard, since the texts are gone. A board left open
        // would also satisfy the next check without being opened again.
        EXPECT_THAT(app.texts(), IsEmpty());
        app.quit();
        app.launchToMenu();
    }
}

TEST(AmazonCloud, CarriesAGameOverARestartWithoutASavedGameFile) {
    Installation app(EngineType::slider, "amazon");
    app.playNew(GAME_MODE_ENDLESS);
    app.player().makeMove(app.player().matchingMoves().at(0));
    app.wait(1000);
    app.player().waitUntilReady();
    // Read only once the board is at rest, because a cascade could still add points that the
    // comparison after the restart would miss.
    const int score = app.game().scoreManager.getScore();
    ASSERT_GT(score, 0);
    app.quit();
    app.launchToMenu();
    EXPECT_EQ(scoreOnContinuing(app), score);
    // Without a local file, the score just continued can have come only from the cloud store.
    EXPECT_TRUE(app.saved("1game-data.vrd").is_null());
}

TEST(AmazonCloud, TwoInstallationsInConflictEndWithTheFurtherGame) {
    for (const bool isFurtherFirst : {true, false}) {
        SCOPED_TRACE(isFurtherFirst);
        // Declared before the two installations and so destroyed after them, which keeps the
        // shared folder in place for as long as either may use it.
        const TempFolder cloud;
        Installation further(EngineType::swap, "amazon");
        Installation behind(EngineType::swap, "amazon");
        for (Installation* app : {&further, &behind}) {
            // Both point to the same folder, and this is set before the launch so that the game
            // starts with it.
            app->options.cloudFolder = cloud.path();
            app->writeSeenState();
            app->launchToMenu();
        }
        // The further game has the higher level but the lower score, 700 against 9000. Ending with
        // 700 shows that the level decides and not the points.
        storeInCloud(further, zenGame(7, 700).dump());
        storeInCloud(behind, zenGame(6, 9000).dump());
        const std::array inTurn =
            isFurtherFirst ? std::array{&further, &behind} : std::array{&behind, &further};
        for (Installation* app : inTurn) {
            // Called for its effect alone: each installation has its own game open when it is
            // suspended.
            scoreOnContinuing(*app);
            app->rig().runtime.systemEvent(platform::SystemEvent::suspend);
        }
        // Each learns of the other in the middle of its own game, which it saves once more on leaving.
        for (Installation* app : inTurn) {
            app->rig().runtime.systemEvent(platform::SystemEvent::resume);
            app->wait(1000);
            app->quit();
        }
        for (Installation* app : inTurn) {
            app->launchToMenu();
            // Both must answer 700, whichever came first, including the one that had 9000 and
            // saved it again on leaving.
            EXPECT_EQ(scoreOnContinuing(*app), 700);
        }
    }
}

TEST(AmazonCloud, ALegacyValueIsContinuedAndStoredAgainAsJson) {
    Installation app(EngineType::swap, "amazon");
    app.writeSeenState();
    app.launchToMenu();
    storeInCloud(app, legacyText(zenGame(4, 4200)));
    EXPECT_EQ(scoreOnContinuing(app), 4200);
    // The value is read back after the game was continued. It must now decode as JSON and equal
    // the whole record, not just its score.
    EXPECT_EQ(platform::decodeJson(app.game().clients.cloud().entry("game1")->localValue), zenGame(4, 4200));
}

// Answers the driver's state afterwards, which holds every client call.
std::string useEveryService(Installation& app) {
    app.launchToMenu();
    std::string states;
    for (const char* button : {"CROWN-BUTTON", "MORE GAMES-BUTTON"}) {
        app.press(button);
        // Each state holds only the calls made since the last one, so the answers are joined to
        // get the complete list.
        states += runDriverCommand(app.rig(), "state");
        app.rig().tap({});
    }
    app.enterGame(GAME_MODE_ARCADE);
    // Points and a game over are brought about directly, which takes the game through its end
    // without playing it out.
    app.game().levelManager.pointsAwarded(500, 3);
    app.game().levelManager.processGameOver();
    app.rig().runtime.systemEvent(platform::SystemEvent::suspend);
    app.rig().runtime.systemEvent(platform::SystemEvent::resume);
    app.wait(1000);
    states += runDriverCommand(app.rig(), "state");
    // Quitting before the return lets the callers look through the files as the finished run left
    // them.
    app.quit();
    return states;
}

TEST(Services, DoNothingOnTheDesktop) {
    Installation app(EngineType::swap, "desktop");
    EXPECT_THAT(useEveryService(app),
                testing::AllOf(Not(HasSubstr("\"services\":[\"")), Not(HasSubstr("Tap to"))));
    for (const auto& file : std::filesystem::directory_iterator(app.folder.path())) {
        EXPECT_EQ(file.path().extension(), ".vrd") << file;
    }
}

TEST(Services, LeaveNoSecretInTheLogTheFilesOrTheDriversState) {
    const BuildSettings settings(EngineType::swap);
    // The second name completes the keys of the settings: "amazon" leads to "ads.amazonAppId" and
    // "analytics.amazonSecretKey".
    const std::pair<const char*, std::string> stores[] = {
        {"iphone", "iOS"}, {"android-phone", "android"}, {"amazon", "amazon"}};
    for (const auto& [device, store] : stores) {
        Installation app(EngineType::swap, device);
        std::string output = useEveryService(app);
        output += app.takeLog();
        for (const auto& file : std::filesystem::recursive_directory_iterator(app.folder.path())) {
            // Entries that cannot be read as a file, such as folders, add nothing.
            output += platform::readFile(file.path()).value_or("");
        }
        // The public app id has to be found first. It proves that the services were started and
        // their calls recorded, without which the absence of the keys below would mean little.
        EXPECT_THAT(output, HasSubstr("ads.startSession " + settings.text("ads." + store + "AppId")));
        EXPECT_THAT(output, Not(HasSubstr(settings.text("analytics." + store + "SecretKey"))));
        EXPECT_THAT(output, Not(HasSubstr(settings.text("ads." + store + "AppSignature"))));
    }
}

} // namespace
} // namespace quorble::test
