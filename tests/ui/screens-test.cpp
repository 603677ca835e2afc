// The menu, the back key, and the changes from screen to screen.

#include "support/installation.h"

namespace quorble::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

std::tuple<int, int, int> liveCounts(Installation& app) {
    const Scheduler& scheduler = app.rig().runtime.scheduler();
    return {app.rig().runtime.census().objects, scheduler.liveTweens(), scheduler.liveTimers()};
}

TEST(Menu, EachButtonActsAndThenLogsItsEventButNotWhileTheMenuFadesIn) {
    // Frame, logged event, a text of what opens, and the service calls that come before the log
    // entry.
    const std::tuple<const char*, std::string, std::string, Strings> buttons[] = {
        {"PLAY-BUTTON", "play", "Select Game Mode", {}},
        {"MORE GAMES-BUTTON", "moreGames", "Quorble Slider", {"ads.showMoreApps"}},
        {"OPTIONS-BUTTON", "options", "Options", {}},
        {"CREDITS-BUTTON", "credits", "About Quorble Match", {}},
        {"CROWN-BUTTON", "leaderBoard", "Leaderboards", {"gameNetwork.showLeaderboards"}},
    };
    Installation app;
    app.launchToMenu();
    EXPECT_THAT(app.takeSounds(), ElementsAre("menu"));
    // Taken by value, because calls gets the log entry appended.
    for (auto [frame, event, text, calls] : buttons) {
        SCOPED_TRACE(frame);
        app.game().showMenu();
        // Stops 20 ms before the fade ends. The first press is heard as a sound but opens nothing,
        // and its own wait of 350 ms carries the time past the fade, so the second press counts.
        app.wait(SCENE_FADE - 20);
        app.takeSounds();
        app.takeServiceCalls();
        app.press(frame);
        EXPECT_EQ(app.takeSounds().size(), 1U);
        EXPECT_THAT(app.takeServiceCalls(), IsEmpty());
        EXPECT_THAT(app.texts(), IsEmpty());

        app.press(frame);
        calls.push_back("analytics.logEvent design Clicked:" + event);
        EXPECT_EQ(app.takeServiceCalls(), calls);
        EXPECT_THAT(app.texts(), Contains(text));
        app.back();
        EXPECT_THAT(app.texts(), IsEmpty());
        EXPECT_FALSE(app.rig().runtime.hasExited());
    }
}

// As in a page whose game screen's files are still on their way when the player chooses a mode.
TEST(Menu, AModeChosenBeforeThePlayFilesAreInStartsOnceTheyCome) {
    Installation app;
    app.launchToMenu();
    // Held back before the mode is chosen, so the choice has to wait with its dialog still open.
    // Once letPlayFilesIn is called, the game starts without another press.
    app.rig().system.holdsPlayFiles = true;
    app.press("PLAY-BUTTON");
    app.press("ARCADE-MODE");
    app.wait(SCENE_FADE);
    EXPECT_EQ(app.where(), "menu/gameModes");
    app.rig().system.letPlayFilesIn();
    app.wait(SCENE_FADE);
    EXPECT_EQ(app.where(), "game-scene");
}

TEST(Menu, TakesNoPressThroughADialog) {
    Installation app;
    app.launchToMenu();
    app.press("OPTIONS-BUTTON");
    app.press("PLAY-BUTTON");
    EXPECT_EQ(app.where(), "menu/options");
}

TEST(BackKey, LeavesTheAppFromTheSplashAndTheMenuOnItsWayUp) {
    // At 500 ms the splash shows, at 3500 ms the menu is fading in. The release of the back key
    // leaves the app, not its pressing, and the 9 does nothing outside the simulator.
    for (const Millis time : {500, 3500}) {
        Installation app;
        app.launch();
        app.wait(time);
        app.rig().runtime.key({"back", platform::KeyPhase::down});
        app.rig().runtime.key({"9", platform::KeyPhase::up});
        EXPECT_FALSE(app.rig().runtime.hasExited());
        app.rig().runtime.key({"back", platform::KeyPhase::up});
        EXPECT_TRUE(app.rig().runtime.hasExited());
    }
}

TEST(BackKey, IsAlsoTheNineInTheSimulator) {
    Installation app;
    app.options.device.environment = "simulator";
    app.launch();
    app.rig().runtime.key({"9", platform::KeyPhase::up});
    EXPECT_TRUE(app.rig().runtime.hasExited());
}

TEST(BackKey, ClosesExactlyTheDialogsThatHaveACloseButton) {
    const std::pair<std::string, bool> dialogs[] = {
        {"options", true}, {"gameModes", true}, {"credits", true},   {"appRater", true},
        {"message", true}, {"yesNo", false},    {"gameOver", false},
    };
    Installation app;
    app.launchToMenu();
    for (const auto& [id, closes] : dialogs) {
        app.open({.id = id});
        EXPECT_EQ(app.showsFrame("close-button"), closes) << id;
        // The second comes while the overlay closes, and must not leave the app.
        app.rig().pressBackKey();
        app.back();
        EXPECT_EQ(app.where(), closes ? "menu" : "menu/" + id);
        EXPECT_FALSE(app.rig().runtime.hasExited()) << id;
    }
}

TEST(BackKey, DoesNotPauseDuringTheFadeOrTheTutorial) {
    Installation app;
    app.launchToMenu();
    app.player().chooseGame(GAME_MODE_ENDLESS, Start::newGame);
    // The waits add up: the first round falls into the scene's fade, and the second, some 7.7
    // seconds in (1000 + 700 + 6000), into the tutorial, which runs because no seen state was
    // written.
    for (const Millis time : {1000, 6000}) {
        app.wait(time);
        app.back();
        app.press("pause-button");
        EXPECT_EQ(app.where(), "game-scene");
        EXPECT_FALSE(app.rig().runtime.hasExited());
    }
    EXPECT_EQ(app.game().tutorial.shownStep(), 1);
}

TEST(SceneChange, TimeUpJustAfterAResumeOpensAndStays) {
    Installation app;
    app.playSaved({.remainingTime = 3, .board = {"11.1"}});
    // Leaves about 100 ms on the clock when the pause opens, so the time runs out right after the
    // resume. The limit of 250 ms lies below OVERLAY_SETTLES: the game over dialog arrives while
    // the pause is still closing, and that closing must not remove it.
    ASSERT_TRUE(app.waitUntil([&] { return app.game().timerManager.getRemainingTime() == 1; }));
    app.wait(900);
    app.back();
    ASSERT_EQ(app.where(), "game-scene/pause");
    app.rig().pressBackKey();
    EXPECT_TRUE(app.waitUntil([&] { return app.where() == "game-scene/gameOver"; }, 250));
    app.wait(5000);
    EXPECT_THAT(app.texts(), Contains("Time Up"));
    app.press("RETRY");
    EXPECT_EQ(app.where(), "game-scene");
}

TEST(SceneChange, ASecondPressDoesNotChangeSceneTwice) {
    Installation app;
    app.writeSeenState();
    app.launchToMenu();
    const auto pressTwice = [&](const char* frame) {
        const Point place = app.placeOf(frame);
        app.rig().tap(place);
        const platform::Scene* first = app.rig().runtime.scenes().currentScene();
        app.rig().tap(place);
        EXPECT_EQ(app.rig().runtime.scenes().currentScene(), first);
    };
    app.press("PLAY-BUTTON");
    pressTwice("ZEN-MODE");
    // GET-READY must come with the end of the fade: not yet at 1980 ms, but by 2020 ms, and one
    // time despite the two taps.
    app.wait(SCENE_FADE - 20);
    EXPECT_FALSE(app.showsFrame("GET-READY"));
    app.wait(40);
    EXPECT_EQ(std::ranges::count(app.frames(), "GET-READY"), 1);
    app.back();
    app.takeSounds();
    pressTwice("MENU");
    app.wait(SCENE_FADE);
    EXPECT_EQ(std::ranges::count(app.takeSounds(), "menu"), 1);
    EXPECT_EQ(app.where(), "menu");
}

// Whatever the order, a closed dialog must leave a game that runs on.
TEST(SceneChange, RandomPressesNeverLeaveTheGameStuck) {
    for (const EngineType type : {EngineType::swap, EngineType::slider}) {
        Installation app(type);
        // A fixed seed repeats the same presses, so a failing step can be reached again.
        Random random(5);
        // No phase counts as seen, so the arcade introductions join in.
        app.writeSeenState(0);
        app.launchToMenu();
        const std::array frames{"PLAY-BUTTON", "ARCADE-MODE", "CONTINUE", "NEW-GAME",    "pause-button",
                                "HELP",        "MENU",        "RETRY",    "close-button"};
        for (int step = 0; step < 3000; ++step) {
            app.rig().press(frames.at(random.between(0, std::ssize(frames) - 1)));
            // About three steps in four pass no time, so that presses fall into the same moment;
            // the rest pass up to 2500 ms.
            app.rig().runtime.advance(random.between(0, 3) == 0 ? random.between(0, 2500) : 0);
            if (app.where() == "game-scene" && step % 10 == 0) {
                // A game that is stuck shows here: within 30 seconds the board must be ready or a
                // dialog open. The clock is then cut to at most 3 seconds, so that running out of
                // time mixes with the presses.
                ASSERT_TRUE(app.waitUntil([&] { return app.board().isBoardReady() || app.rig().overlay(); }))
                    << step;
                app.game().timerManager.setRemainingTime(random.between(1, 3));
            }
        }
    }
}

TEST(SceneChange, AHundredVisitsToTheGameLeaveNothingBehind) {
    for (const EngineType type : {EngineType::swap, EngineType::slider}) {
        Installation app(type);
        app.writeSeenState();
        app.launchToMenu();
        // Lets the menu come to rest before the baseline is taken; the 5000 ms at the end of a
        // visit do the same.
        app.wait(5000);
        const auto before = liveCounts(app);
        for (int visit = 0; visit < 100; ++visit) {
            const Start start = visit % 2 == 0 ? Start::newGame : Start::continueGame;
            ASSERT_TRUE(app.player().chooseGame(static_cast<GameMode>(visit % 3), start));
            // Each visit ends at another moment: before the deal, during it, or during a move.
            app.rig().runtime.advance(SCENE_FADE + 1 + visit % 25 * 200);
            // The advance above runs from 2001 ms to 6801 ms over 25 visits. If the board is ready
            // by then, a move is begun and left after visit * 10 ms, at most 990.
            if (app.board().isBoardReady()) {
                app.player().makeMove(app.player().matchingMoves().at(0));
                app.rig().runtime.advance(visit * 10);
            }
            // No wait in between, so MENU is pressed while the pause is still opening.
            app.rig().pressBackKey();
            ASSERT_TRUE(app.rig().press("MENU")) << visit;
            app.rig().runtime.advance(5000);
            ASSERT_EQ(liveCounts(app), before) << visit;
        }
    }
}

} // namespace
} // namespace quorble::test
