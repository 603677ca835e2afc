/*
 * Follows scenes and overlays through fades, replacements and closings, by the order of their
 * logged callbacks and by what is drawn at chosen moments. A switch of scenes destroys the old one
 * and creates the new one at once, even when it takes time, while didShow waits for the end of the
 * fade.
 */
#include "runtime-rig.h"

namespace platform {
namespace {

using testing::ElementsAre;
using ScenesTest = RuntimeRig;

TEST_F(ScenesTest, FadeDarkensTheOldPictureThenUnveilsTheNewScene) {
    view->addAt<Image>({100, 100}, frame("OLD"));
    const DrawCommand oldImage = picture().at(0);
    showOverlay("dialog", 0)->add<Image>(frame("DIALOG"));
    log.clear();

    gotoScene("next", 1000)->addAt<Image>({100, 100}, frame("NEW"));
    EXPECT_THAT(takeLog(), ElementsAre("dialog destroy", "scene destroy", "next create"));
    EXPECT_THAT(shownFrames(), ElementsAre("NEW"));
    // The fade must go on although the tweens are cancelled, so a scene that cancels tweens cannot
    // stop it halfway.
    scheduler.cancelTweens();

    runtime.advance(100);
    // The old scene and its dialog are destroyed by now, yet their last picture is still drawn
    // under the veil.
    const DrawList darkening = picture();
    ASSERT_EQ(darkening.size(), 3U) << "the old scene, its dialog and the veil";
    EXPECT_EQ(darkening[0], oldImage);
    EXPECT_EQ(darkening[2].color, (Color{0, 0, 0, 0.5}));
    // From the centre (320, 200) the veil reaches out by half of the 1600 by 720 pixels, divided
    // by 2.025, which puts this corner near (-75.1, 22.2).
    EXPECT_THAT(std::get<DrawTriangles>(darkening[2].shape).corners[0],
                IsNear(320 - 800 / 2.025, 200 - 360 / 2.025));

    runtime.advance(500);
    EXPECT_NE(picture().at(0), oldImage);
    EXPECT_LT(picture().at(1).color.a, 0.5);

    runtime.advance(400);
    EXPECT_THAT(log, ElementsAre("next didShow"));
    EXPECT_EQ(picture().size(), 1U);
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);
}

TEST_F(ScenesTest, SceneReplacedDuringItsFadeNeverShows) {
    gotoScene("first", 500);
    runtime.advance(50);
    gotoScene("second", 0)->add<Image>(frame("SECOND"));
    EXPECT_EQ(picture().size(), 1U);
    // Runs past the 500 ms at which the first scene would have been shown; its didShow must not
    // come.
    runtime.advance(1000);
    EXPECT_THAT(log, ElementsAre("scene destroy", "first create", "first destroy", "second create",
                                 "second didShow"));
}

TEST_F(ScenesTest, OverlayZoomsAboutTheCentreAndLeavesNothingBehind) {
    const int objects = runtime.census().objects;
    auto& image = showOverlay("dialog", 300)->addAt<Image>({420, 200}, frame("DIALOG"));
    scheduler.startTimer(image.lifetime(), 10, {}, ENDLESS);
    scheduler.pauseTweens();
    // The centre of the content is at x = 320, so 400 instead of 420 means a start at 0.8 of full
    // size: 320 + 0.8 * 100.
    EXPECT_THAT(runtime.census().images.at(0).centre, IsNear(400, 200));
    runtime.advance(300);
    EXPECT_THAT(runtime.census().images.at(0).centre, IsNear(420, 200));

    runtime.scenes().hideOverlay(300);
    runtime.advance(150);
    // A second call halfway must not restart the closing: alpha stays at 0.5 and the overlay is
    // gone after another 150 ms.
    runtime.scenes().hideOverlay(300);
    EXPECT_NEAR(picture().at(0).color.a, 0.5, 1e-9);
    EXPECT_NE(runtime.scenes().overlay(), nullptr);
    runtime.advance(150);
    EXPECT_THAT(log, ElementsAre("dialog create", "dialog didShow", "dialog destroy"));
    EXPECT_EQ(runtime.census().objects, objects);
    EXPECT_EQ(scheduler.liveTimers(), 0);
}

TEST_F(ScenesTest, NewOverlayFinishesTheClosingOfTheLastAndStays) {
    showOverlay("first", 300);
    runtime.scenes().hideOverlay(300);
    runtime.advance(100);
    showOverlay("second", 300);
    // Far beyond the end of the first closing, which must not take the second overlay with it.
    runtime.advance(1000);
    EXPECT_THAT(log, ElementsAre("first create", "first destroy", "second create", "second didShow"));
}

TEST_F(ScenesTest, ScenesMayLeaveFromTheirOwnCallbacks) {
    struct Leaver : LoggingScene {
        using LoggingScene::LoggingScene;
        void didShow() override {
            // The entry is logged after the callback has dismissed the scene, and it reads the
            // scene's members, so the scene must stay alive until didShow() returns.
            onShow();
            LoggingScene::didShow();
        }
        void destroy() override {
            onDestroy();
            LoggingScene::destroy();
        }
        Callback onShow;
        Callback onDestroy;
    };
    auto dialog = std::make_unique<Leaver>("dialog", log);
    dialog->onShow = [&] { runtime.scenes().hideOverlay(0); };
    dialog->onDestroy = [&] { gotoScene("menu", 0); };
    runtime.scenes().showOverlay(std::move(dialog), 100);
    runFrames(10);
    EXPECT_THAT(log, ElementsAre("dialog create", "scene destroy", "menu create", "menu didShow",
                                 "dialog destroy", "dialog didShow"));
    EXPECT_EQ(runtime.scenes().overlay(), nullptr);
}

} // namespace
} // namespace platform
