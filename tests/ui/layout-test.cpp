// Where things lie on the screen, and that their art is there.

#include "platform/widgets.h"
#include "support/installation.h"

namespace quorble::test {
namespace {

using platform::DisplayObject;

constexpr const char* SCREENS[] = {"480x320",  "800x480",  "960x540",   "1024x768",
                                   "1136x640", "1280x720", "2048x1536", "2400x1080"};

// Content coordinates make objects from different groups comparable.
Bounds boundsOf(const DisplayObject& object) {
    return object.toContent().enclose(object.localBounds());
}

// A positive margin asks for a gap on all four sides: with 8, an outer span of 0 to 100 admits 8
// to 92. The slightly negative default lets edges that should coincide differ by 0.01.
bool holds(Bounds outer, Bounds inner, double margin = -0.01) {
    return inner.x >= outer.x + margin && inner.x + inner.width <= outer.x + outer.width - margin &&
           inner.y >= outer.y + margin && inner.y + inner.height <= outer.y + outer.height - margin;
}

// The visible ones, bottom to top.
template <class T>
std::vector<const T*> allOf(const DisplayObject& object) {
    // Parents come before their children, and an invisible group hides all below it. Taking at(0)
    // of the result therefore gives the bottommost match, which the checks below use as the
    // background or the dialog's board.
    std::vector<const T*> found;
    if (const auto* match = dynamic_cast<const T*>(&object); match != nullptr && object.isVisible) {
        found.push_back(match);
    }
    if (object.asGroup() != nullptr && object.isVisible) {
        for (const auto& child : object.asGroup()->children()) {
            std::ranges::copy(allOf<T>(*child), std::back_inserter(found));
        }
    }
    return found;
}

// The root on top is the dialog's while one is open, and the scene's otherwise.
const Group& topRoot(Installation& app) {
    return *app.rig().runtime.scenes().roots().back();
}

Bounds frameBounds(Installation& app, std::string_view frame) {
    for (const Image* image : allOf<Image>(topRoot(app))) {
        if (image->shownFrameName() == frame) {
            return boundsOf(*image);
        }
    }
    // Marks the test as failed but lets it go on, with empty bounds for the caller.
    ADD_FAILURE() << "no " << frame;
    return {};
}

void expectDialogFits(Installation& app) {
    SCOPED_TRACE(app.where());
    // A failed assertion leaves this function only; the calling test runs on.
    ASSERT_TRUE(app.rig().overlay());
    const Group& root = topRoot(app);
    const Bounds screen = app.rig().runtime.viewport().visibleArea();
    const Bounds board = boundsOf(*allOf<Image>(root).at(0));
    const auto scrollers = allOf<platform::ScrollView>(root);
    // The bottom rectangle has to cover the whole screen, while the bottom image is the board that
    // holds the rest.
    EXPECT_TRUE(holds(boundsOf(*allOf<platform::Rectangle>(root).at(0)), screen));
    EXPECT_TRUE(holds(screen, board));
    for (const auto* text : allOf<platform::TextObject>(root)) {
        Bounds place = boundsOf(*text);
        // Text in the scroller may run above or below its view, so it takes on the view's top and
        // height: its width alone is then tested against the view, and the board check still
        // applies.
        if (!scrollers.empty() && std::ranges::count(allOf<platform::TextObject>(*scrollers[0]), text) > 0) {
            const Bounds view = boundsOf(*scrollers[0]);
            place = {place.x, view.y, place.width, view.height};
            EXPECT_TRUE(holds(view, place)) << text->text();
        }
        EXPECT_TRUE(holds(board, place, 8)) << text->text();
    }
    for (const auto* scroller : scrollers) {
        EXPECT_TRUE(holds(board, boundsOf(*scroller), 8));
    }
}

void expectBackgroundCovers(Installation& app) {
    EXPECT_TRUE(
        holds(boundsOf(*allOf<Image>(topRoot(app)).at(0)), app.rig().runtime.viewport().visibleArea()))
        << app.where();
}

void expectGameScreenFits(Installation& app) {
    expectBackgroundCovers(app);
    const Bounds screen = app.rig().runtime.viewport().visibleArea();
    // Halfway between the centres of the corner cells (0, 0) and (7, 7) lies the middle of the 8
    // by 8 board.
    const Point centre =
        app.game().vek.centerPos(midpoint(app.rig().centreOf({0, 0}), app.rig().centreOf({7, 7})));
    const Bounds cells = Bounds::around(centre, {324, 324});
    const Bounds clip = boundsOf(*allOf<platform::Container>(topRoot(app)).at(0));
    // Holding each other both ways means the two are equal, to within 0.01.
    EXPECT_TRUE(holds(clip, cells) && holds(cells, clip));
    EXPECT_TRUE(holds(screen, cells));
    EXPECT_TRUE(holds(screen, frameBounds(app, "pause-button")));
    // Relies on a save with 9,999,999 points, so the caller must have continued such a game.
    EXPECT_THAT(app.texts(), testing::Contains("9,999,999"));
    for (const auto* text : allOf<platform::TextObject>(topRoot(app))) {
        EXPECT_TRUE(holds(frameBounds(app, "HUD"), boundsOf(*text), 4)) << text->text();
    }
}

TEST(Layout, EveryScreenFillsEveryDisplayAndCutsNothingOff) {
    bool isSlider = false;
    for (const char* device : {"android-phone", "iphone"}) {
        for (const char* size : SCREENS) {
            SCOPED_TRACE(std::string(device) + " " + size);
            // Flips for each size, and once more after the eight sizes. The second device thus
            // gets the opposite scheme for each size: 480x320 is slider on android-phone and swap
            // on iphone.
            isSlider = !isSlider;
            Installation app(isSlider ? EngineType::slider : EngineType::swap, device);
            // Has to come before the launch, which takes its options from here.
            app.options.device = platform::withScreen(app.options.device, size).value();
            app.writeSeenState();
            app.writeSave({.score = 9'999'999, .board = {"11.1"}});
            app.launch();
            expectBackgroundCovers(app);
            // Long enough for the splash to give way to the menu, whose background is checked
            // next.
            app.wait(3100);
            expectBackgroundCovers(app);
            for (const char* frame :
                 {isSlider ? "NAME-OF-GAME-QUORBLE-SLIDER" : "NAME-OF-GAME", "PLAY-BUTTON", "CROWN-BUTTON"}) {
                EXPECT_TRUE(holds(app.rig().runtime.viewport().visibleArea(), frameBounds(app, frame)))
                    << frame;
            }
            app.press("CREDITS-BUTTON");
            expectDialogFits(app);
            app.back();
            app.enterGame(GAME_MODE_ARCADE, Start::continueGame);
            expectGameScreenFits(app);
        }
        isSlider = !isSlider;
    }
}

TEST(Layout, NoTextLeavesItsBoard) {
    Installation app(EngineType::slider);
    app.runOutOfTime(9'999'999);
    expectDialogFits(app);
    const Bounds body = boundsOf(*allOf<platform::RichText>(topRoot(app)).at(0));
    EXPECT_LE(body.y + body.height, frameBounds(app, "RETRY").y);
    app.press("RETRY");
    // Closing the help page brings the pause dialog back, so that one is measured twice and needs
    // the further close below.
    for (const char* button : {"pause-button", "HELP", "close-button"}) {
        app.press(button);
        expectDialogFits(app);
    }
    app.press("close-button");
    app.player().waitUntilReady();
    app.leaveForMenu();
    for (const char* button : {"PLAY-BUTTON", "SCORE-PANIC-MODE"}) {
        app.press(button);
        expectDialogFits(app);
    }
    // Opened one over the other, without closing the last.
    for (const char* id : {"options", "appRater", "yesNo"}) {
        app.open({.id = id, .text = "Are you sure?"});
        expectDialogFits(app);
    }
}

TEST(Layout, TheFourArcadeIntroductionsFitTheirBoard) {
    Installation app(EngineType::slider);
    app.playNew(GAME_MODE_ARCADE);
    // playNew has marked the introductions as seen. With a fresh state showDialogMessage has one
    // to show for each of these levels.
    app.game().state = PlayerState();
    for (const int level : {1, 11, 21, 31}) {
        app.game().arcadeManager.setRequiredStonesForLevel(level);
        ASSERT_TRUE(app.game().arcadeManager.showDialogMessage([] {}));
        app.wait(OVERLAY_SETTLES);
        expectDialogFits(app);
        app.back();
    }
}

// A picture that lacks a finer variant falls back to a blurred one without a word.
TEST(Art, EveryLoosePictureIsThereAtEveryResolution) {
    const std::filesystem::path pictures[] = {
        "splash/game-splash.jpg",
        "splash/game-splash-slider.jpg",
        "menu/background-menu.png",
        "tutorial/hand-1.png",
        "game/bg-1.jpg",
        "game/bg-2.jpg",
        "game/bg-3.jpg",
        "game/bg-4.jpg",
        "game/bg-5.jpg",
    };
    for (const auto& picture : pictures) {
        for (const char* suffix : {"", "@2x", "@4x"}) {
            auto file = assetFolder() / "images" / picture;
            file.replace_filename(picture.stem().string() + suffix + picture.extension().string());
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        }
    }
    for (const char* icon : {"icon-match.png", "icon-slider.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(assetFolder() / "images" / icon)) << icon;
    }
}

} // namespace
} // namespace quorble::test
