/*
 * Runs the whole game as simulated installations: a test picks an engine and a device, launches,
 * moves the clock on by hand, and then looks at the service calls, the screen, the log or the
 * saved files. Quitting and launching the same installation again stands for a second run on the
 * same disk. The order of the steps matters, since files written before a launch are what that
 * launch finds, and the waits add up from launch.
 */
#include "support/installation.h"

namespace quorble::test {
namespace {

using testing::IsEmpty;

// The services that the calls went to, in order.
Strings servicesOf(Strings calls) {
    for (std::string& call : calls) {
        // A call must contain a dot. Without one, find() gives npos and erase() throws
        // std::out_of_range.
        call.erase(call.find('.'));
    }
    // Only neighbouring repeats are merged, so a service that is called again after another one
    // stays in the list. That is how "gameNetwork" can stand twice in withSignIn.
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    return calls;
}

TEST(StartUp, ServicesStartInOrderAfterOneSecondAndTheMenuShowsAfterThree) {
    const Strings withSocial{"analytics", "gameNetwork", "ads", "social"};
    // The sign-in follows the client's report that it has started.
    const Strings withSignIn{"analytics", "gameNetwork", "ads", "social", "gameNetwork"};
    const std::string noOldFiles = ">>>> no drosk file found!!\n";
    const std::tuple<const char*, Strings, std::string> devices[] = {
        {"android-phone", withSignIn, noOldFiles},
        {"android-tablet", withSignIn, noOldFiles},
        {"amazon", {"analytics", "gameNetwork", "ads", "cloud"}, noOldFiles},
        {"iphone", withSocial, ""},
        {"ipad", withSocial, ""},
        {"desktop", {}, ""},
    };
    for (const EngineType type : {EngineType::swap, EngineType::slider}) {
        for (const auto& [device, services, log] : devices) {
            SCOPED_TRACE(testing::PrintToString(type) + " on " + device);
            Installation app(type, device);
            app.launch();
            // The waits bracket each deadline to the millisecond: nothing has been called at 999
            // and the services have been at 1000; the splash still shows at 2999 and the menu
            // takes a press at 3000.
            app.wait(999);
            EXPECT_THAT(app.takeServiceCalls(), IsEmpty());
            app.wait(1);
            EXPECT_EQ(servicesOf(app.takeServiceCalls()), services);
            app.wait(1999);
            EXPECT_EQ(app.where(), "splash");
            app.wait(1);
            app.press("OPTIONS-BUTTON");
            EXPECT_EQ(app.where(), "menu/options");
            app.quit();
            // The whole log is compared, so one extra line printed between launch and quit fails
            // the test on that device.
            EXPECT_EQ(app.takeLog(), log);
            EXPECT_EQ(app.readFile("kelmar-flag.vrd")["rollback"], true);
            // A run in which no game was played and no setting changed leaves these tables
            // unwritten; only the flag file above has content.
            for (const char* file :
                 {"state-data.vrd", "config-data.vrd", "audit-data.vrd", "0game-data.vrd"}) {
                EXPECT_TRUE(app.readFile(file).is_null()) << file;
            }
        }
    }
}

TEST(StartUp, OldSavesAreConvertedOnceAndUsedFromTheFirstFrame) {
    const std::tuple<const char*, const char*, std::filesystem::path> devices[] = {
        {"android-phone", "app_data", "files"},
        {"iphone", "documents", "documents"},
    };
    // On the phone with "app_data" the old files lie in a different folder from the new ones,
    // while on the other both are in "documents", so conversion must also cope with reading and
    // writing in one place.
    for (const auto& [device, documents, oldFolder] : devices) {
        SCOPED_TRACE(device);
        Installation app(EngineType::swap, device);
        app.options.dataFolder = app.folder.path() / documents;
        const auto writeOld = [&](const char* file, const Json& record) {
            app.folder.write(oldFolder / file, legacyText(record));
        };
        writeOld("state-data.vrd", {{"showedTutorial", true}});
        writeOld("config-data.vrd", {{"musicVolume", 0.25}});
        writeOld("1game-data.vrd",
                 app.recordOf({.mode = GAME_MODE_ENDLESS, .score = 4200, .board = {"11.1"}}));
        app.launch();
        // Read before any wait, so the converted settings must already be in use when launch()
        // returns.
        EXPECT_EQ(app.game().gameConfig.musicVolume(), 0.25);
        app.wait(3000);
        app.enterGame(GAME_MODE_ENDLESS, Start::continueGame);
        EXPECT_TRUE(app.showsText("4,200"));
        EXPECT_EQ(app.board().cell({0, 3}).value, 1);
        app.quit();

        // An old file that turns up after the first run must be ignored. If conversion ran again,
        // the volume would become 0.5, while the tutorial flag has to survive from the first
        // conversion.
        writeOld("config-data.vrd", {{"musicVolume", 0.5}});
        app.launch();
        EXPECT_NE(app.game().gameConfig.musicVolume(), 0.5);
        EXPECT_TRUE(app.game().state.flag(StateFlag::showedTutorial));
    }
}

TEST(StartUp, DamagedTablesTakeTheirDefaultsButWholeOnesAreNotMerged) {
    Installation app;
    // Text that breaks off counts as no table, and autoHint takes its default, true. An empty but
    // whole table is taken as it is, so the missing flag reads as false instead of being filled in
    // from the defaults.
    for (const auto& [text, autoHint] : {std::pair{"{\"autoHi", true}, {"{}", false}}) {
        app.folder.write("state-data.vrd", text);
        app.launch();
        EXPECT_EQ(app.game().state.flag(StateFlag::autoHint), autoHint) << text;
    }
}

TEST(Leaving, ASuspendOrAnExitSavesTheGameInProgress) {
    for (const auto event : {platform::SystemEvent::suspend, platform::SystemEvent::exit}) {
        Installation app;
        app.playSaved({.score = 100, .board = {"11.1"}});
        app.game().scoreManager.setScore(130);
        // The file is read straight after the event, with no quit() between. The score of 130 was
        // never on disk before, as the game started from a save with 100, so only the event itself
        // can have written it.
        app.rig().runtime.systemEvent(event);
        EXPECT_EQ(app.readFile("0game-data.vrd")["levelData"]["score"], 130);
    }
}

TEST(SideBySide, TwoGamesInOneProcessDoNotDisturbEachOther) {
    const auto makeMove = [](Installation& app) {
        app.player().makeMove(app.player().matchingMoves().at(0));
        app.wait(100);
        EXPECT_TRUE(app.player().waitUntilReady());
    };
    // Plays three moves of a new game and returns its saved record. The callback runs before each
    // move, which lets a second game act in between.
    const auto play = [&](const Callback& meanwhile) {
        Installation app;
        app.playNew(GAME_MODE_ENDLESS);
        for (int move = 0; move < 3; ++move) {
            meanwhile();
            app.player().waitUntilReady();
            makeMove(app);
        }
        // Guards the comparison below: two records of games that never scored could be equal
        // without proving anything.
        EXPECT_GT(app.game().scoreManager.getScore(), 0);
        app.quit();
        return app.readFile("1game-data.vrd");
    };
    const Json alone = play([] {});

    Installation other(EngineType::slider, "ipad");
    other.playNew(GAME_MODE_ARCADE);
    other.player().waitUntilReady();
    other.back();
    // The other game is paused at this point, so each turn resumes it, makes a move and pauses it
    // again. It therefore ends on the pause screen.
    const Json inCompany = play([&] {
        other.back();
        makeMove(other);
        other.back();
    });
    // Whole records are compared, so random numbers, timers or scores shared between the two games
    // would show up as a difference.
    EXPECT_EQ(inCompany, alone);
    EXPECT_EQ(other.where(), "game-scene/pause");
}

} // namespace
} // namespace quorble::test
