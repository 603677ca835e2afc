/*
 * Works the dialogs as a player would, by touches, drags and the back key, and reads the outcome
 * from the visible texts and frames, the saved files and the recorded service calls. The fixture
 * joins the test case with an installation, so a test starts on an empty documents folder and ends
 * with a check of the log. Files must be written before the launch. An overlay needs time to open
 * or close before the next touch, which press, back and open allow for.
 */
#include "support/installation.h"

namespace quorble::test {
namespace {

using platform::TouchPhase;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

class Dialogs : public testing::Test, public Installation {
protected:
    void scroll(Point from, Point way) {
        rig().touch(TouchPhase::began, from);
        rig().touch(TouchPhase::moved, from + way);
        wait(200);
        rig().touch(TouchPhase::ended, from + way);
    }
    // Bottom to top.
    std::vector<Point> placesOf(std::string_view frame) {
        std::vector<Point> places;
        for (const auto& image : rig().runtime.census().images) {
            if (image.frameName == frame) {
                // In touch coordinates, so that a result can be handed straight back to touch.
                places.push_back(game().vek.convertTouchPos(image.centre));
            }
        }
        return places;
    }
    int secondsLeft() { return game().timerManager.getRemainingTime(); }
    int score() { return game().scoreManager.getScore(); }
};

// The knob travels from -40 to 40 around the bar's centre, and the volume is (x + 40) / 80: a
// finger at -20 gives 20 / 80 = 0.25, and one at 90 is held at 40, which gives 1. The release at 0
// moves nothing, so the knob stays where the last move left it.
TEST_F(Dialogs, AVolumeFollowsTheFingerAlongItsBarAndIsSavedAtOnce) {
    launchToMenu();
    press("OPTIONS-BUTTON");
    const char* fields[] = {"musicVolume", "sfxVolume"};
    for (const int row : {0, 1}) {
        const Point bar = placesOf("music-bar").at(row);
        const auto expectAfter = [&](TouchPhase phase, double fingerX, double knobX, double volume) {
            rig().touch(phase, bar + Point{fingerX, 0});
            EXPECT_NEAR(placesOf("music-slider").at(row).x - bar.x, knobX, 1e-6);
            EXPECT_NEAR(saved("config-data.vrd").at(fields[row]).get<double>(), volume, 1e-6);
        };
        EXPECT_NEAR(placesOf("music-slider").at(row).x - bar.x, 24, 1e-6);
        expectAfter(TouchPhase::began, -20, -20, 0.25);
        expectAfter(TouchPhase::moved, 90, 40, 1);
        expectAfter(TouchPhase::moved, -90, -40, 0);
        expectAfter(TouchPhase::ended, 0, -40, 0);
    }
    press("close-button");
    EXPECT_EQ(where(), "menu");
}

TEST_F(Dialogs, PauseHoldsTheGameThroughTheHelpPageUntilItCloses) {
    playSaved({.remainingTime = 100, .board = {"11.1"}});
    press("pause-button");
    const int seconds = secondsLeft();
    EXPECT_THAT(texts(), IsSupersetOf({"Game Paused", "Music", "Sound", "Auto Hints"}));
    for (const bool byKey : {true, false}) {
        takeServiceCalls();
        press("HELP");
        EXPECT_THAT(takeServiceCalls(), ElementsAre("analytics.logEvent design Clicked:help"));
        EXPECT_EQ(where(), "game-scene/help");
        EXPECT_FALSE(showsText("Game Paused"));
        byKey ? back() : press("close-button");
        EXPECT_TRUE(showsText("Game Paused"));
    }
    wait(5000);
    EXPECT_EQ(secondsLeft(), seconds);
    // Sent without the wait of back(), so the 3000 ms that follow are all the time the clock gets.
    rig().pressBackKey();
    wait(3000);
    EXPECT_EQ(where(), "game-scene");
    EXPECT_EQ(secondsLeft(), seconds - 3);
}

TEST_F(Dialogs, AutoHintsOpenOffWhenAbsentAndAreSavedSilently) {
    // The record has no autoHint. The tutorial flag is needed because the back key opens no pause
    // during the tutorial.
    writeFile("state-data.vrd", {{"showedTutorial", true}});
    launchToMenu();
    enterGame(GAME_MODE_ENDLESS);
    wait(500);
    back();
    takeSounds();
    press("unchecked");
    EXPECT_EQ(saved("state-data.vrd")["autoHint"], true);
    press("checked");
    EXPECT_EQ(saved("state-data.vrd")["autoHint"], false);
    EXPECT_THAT(takeSounds(), IsEmpty());
}

TEST_F(Dialogs, AGameLeftFromThePauseIsOfferedAgain) {
    const std::tuple<GameMode, const char*, const char*> modes[] = {
        {GAME_MODE_ARCADE, "ARCADE-MODE", "Arcade"},
        {GAME_MODE_ENDLESS, "ZEN-MODE", "Zen"},
        {GAME_MODE_SCORE_PANIC, "SCORE-PANIC-MODE", "Score Panic"},
    };
    for (const auto& [mode, button, title] : modes) {
        SCOPED_TRACE(title);
        playSaved({.mode = mode, .score = 700, .board = {"11.1"}});
        // Differs from the 700 in the file, so that 750 later can only come from the save made on
        // leaving.
        game().scoreManager.setScore(750);
        leaveForMenu();
        press("PLAY-BUTTON");
        press(button);
        EXPECT_THAT(texts(), ElementsAre(title, "Continue the previous game\nor start a new game?"));
        back();
        EXPECT_THAT(texts(), ElementsAre("Select Game Mode"));
        back();
        for (const auto& [start, points] : {std::pair{Start::continueGame, 750}, {Start::newGame, 0}}) {
            enterGame(mode, start);
            EXPECT_EQ(game().levelManager.getGameMode(), mode);
            EXPECT_EQ(score(), points);
            leaveForMenu();
        }
    }
}

TEST_F(Dialogs, TimeUpRetryPlaysTheLevelAgainWithoutSaving) {
    runOutOfTime(1500);
    EXPECT_THAT(texts(), Contains(HasSubstr("\n\nPoints scored: 1,500\n\n")));
    EXPECT_LT(placeOf("MENU").x, 0);
    EXPECT_GT(placeOf("RETRY").x, 0);
    const Json before = saved("2game-data.vrd");
    press("RETRY");
    EXPECT_EQ(saved("2game-data.vrd"), before);
    ASSERT_TRUE(player().waitUntilReady());
    wait(2500);
    EXPECT_EQ(where(), "game-scene");
    EXPECT_EQ(game().levelManager.getCurrentLevelNo(), 3);
    // The saved clock had 2 seconds left, so 298 shows that the retry began with a full one.
    EXPECT_EQ(secondsLeft(), 298);
}

TEST_F(Dialogs, TimeUpMenuEndsTheGameForGood) {
    runOutOfTime(1500);
    int glints = 0;
    // One glint per 100 ms makes two by 250 ms. They show later whether leaving for the menu stops
    // the effect.
    game().shineEffectManager.start(100, [&glints] { return ++glints > 0; });
    wait(250);
    EXPECT_EQ(glints, 2);
    press("MENU");
    const int glintsLeaving = glints;
    EXPECT_EQ(saved("2game-data.vrd")["levelData"]["gameOver"], true);
    wait(1000);
    EXPECT_EQ(glints, glintsLeaving);
    EXPECT_EQ(game().shineEffectManager.getShineCount(), glints);
    wait(SCENE_FADE);
    press("PLAY-BUTTON");
    press("SCORE-PANIC-MODE");
    EXPECT_EQ(where(), "game-scene");
}

TEST_F(Dialogs, TimeUpCentresALoneButton) {
    launchToMenu();
    for (const bool canContinue : {true, false}) {
        // Both flags go together. When set, CONTINUE stands alone, without RETRY or MENU. The
        // second request comes while the first dialog still shows, and CONTINUE must be gone after
        // it.
        open({.id = "gameOver", .canContinue = canContinue, .canRetry = canContinue});
        EXPECT_NEAR(placeOf(canContinue ? "CONTINUE" : "MENU").x, 0, 1e-6);
        EXPECT_FALSE(showsFrame(canContinue ? "MENU" : "CONTINUE"));
        EXPECT_FALSE(showsFrame("RETRY"));
    }
}

TEST_F(Dialogs, CallbacksComeOnceAndInOrder) {
    launchToMenu();
    std::string heard;
    const auto note = [&](const char* word) { return [&heard, word] { heard += word; }; };
    const DialogRequest question{.id = "yesNo",
                                 .onSceneClose = note("closed "),
                                 .dialogCloseCallback = note("removed "),
                                 .onConfirmedYes = note("yes"),
                                 .onConfirmedNo = note("no")};
    const std::pair<Callback, const char*> endings[] = {
        {[this] { press("YES"); }, "removed closed yes"},
        {[this] { press("NO"); }, "removed closed no"},
        {[this] { game().showMenu(); }, "removed "},
    };
    // Answering runs three callbacks, the answer's own last. Changing the scene runs
    // dialogCloseCallback alone. The exchange empties the string for the next round, and a
    // callback run twice would show as a repeated word.
    for (const auto& [end, expected] : endings) {
        open(question);
        end();
        EXPECT_EQ(std::exchange(heard, ""), expected);
        EXPECT_EQ(where(), "menu");
    }
}

TEST_F(Dialogs, OneOpenedByTheClosingOfAnotherStays) {
    launchToMenu();
    // Pointers to members let one body try both callbacks. Each opens the options while the
    // message is being closed, and that closing must not take the new dialog along or run the
    // callback again.
    for (const auto callback : {&DialogRequest::onSceneClose, &DialogRequest::dialogCloseCallback}) {
        int calls = 0;
        DialogRequest first{.id = "message"};
        first.*callback = [&] {
            ++calls;
            game().showOverlay({.id = "options"});
        };
        open(first);
        press("close-button");
        EXPECT_EQ(where(), "menu/options");
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Dialogs, CreditsOpenALinkOnAPressButNotOnADrag) {
    launchToMenu();
    press("CREDITS-BUTTON");
    const double top = 18 - 218.0 / 2;
    rig().tap({0, top + 130});
    rig().tap({0, top + 185});
    // Starts on the link just tapped, which must not open again. The content then lies 120 higher,
    // hence the -120 in the next two taps: with top at 18 - 109 = -91, the row at 245 is hit at
    // -91 + 245 - 120 = 34.
    scroll({0, top + 185}, {0, -120});
    rig().tap({0, top + 245 - 120});
    rig().tap({0, top + 300 - 120});
    const App& app = game().app;
    EXPECT_THAT(rig().system.openedUrls,
                ElementsAre(app.tobrikUrl, app.fbUrl, app.twitterUrl, app.fbGameUrl));
    scroll({0, 100}, {0, -200});
    EXPECT_THAT(texts(), IsSupersetOf({"Like Quorble Match", "Thanks for playing!\n\n\n"}));
}

TEST_F(Dialogs, TheRatingListIsRebuiltLateAndOnlyWhileItShows) {
    launchToMenu();
    game().appRater.show();
    press("rate-app");
    EXPECT_THAT(rig().system.openedUrls, ElementsAre(game().app.rateAppUrlAndroid));
    // The press has already taken 350 ms, so the two checks fall at 999,350 and 1,000,350 ms, on
    // either side of 1,000 seconds.
    rig().runtime.advance(999'000);
    EXPECT_TRUE(showsFrame("rate-app"));
    wait(1000);
    EXPECT_FALSE(showsFrame("rate-app"));

    press("share-facebook");
    EXPECT_TRUE(waitUntil([this] { return !showsFrame("share-facebook"); }, 2000));
    press("like-game");
    back();
    // A rebuild may still be pending from like-game. With the list closed it must not touch the
    // menu.
    const Strings menu = frames();
    wait(100);
    rig().runtime.advance(1'000'000);
    EXPECT_EQ(frames(), menu);
}

TEST(HelpPage, HasFourSectionsAndTellsOfItsOwnScheme) {
    for (const EngineType type : {EngineType::swap, EngineType::slider}) {
        Installation app(type);
        app.launchToMenu();
        app.open({.target = DialogRequest::Target::help, .id = "gameModeDesc"});
        EXPECT_EQ(app.showsText("sliding"), type == EngineType::slider);
        EXPECT_EQ(app.showsText("swapping"), type == EngineType::swap);
        EXPECT_THAT(app.texts(), Not(Contains("Zen")));
        for (const char* title : {"Game Play", "Score Panic", "Arcade", "Zen"}) {
            // Titles outside the view are not among the texts, so the wheel turns a notch at a
            // time until the whole title matches. It turns one way, which is why the titles have
            // to come in page order.
            for (int notch = 0; notch < 20 && std::ranges::count(app.texts(), title) == 0; ++notch) {
                app.rig().runtime.wheel(app.game().vek.centerPos(), 1);
            }
            EXPECT_THAT(app.texts(), Contains(title));
        }
        // On its own, only its button closes it.
        app.back();
        EXPECT_EQ(app.where(), "menu/help");
        app.press("close-button");
        EXPECT_EQ(app.rig().runtime.scenes().overlay(), nullptr);
    }
}

} // namespace
} // namespace quorble::test
