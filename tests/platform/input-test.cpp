/*
 * Sends touches, wheel turns and keys into the runtime and reads the results from a shared log and
 * from the frames on screen. A touch goes to a control if one takes it and otherwise to the scene,
 * whose own entries in the log show that nothing was hit. Overlays and native views come before
 * the scene, and a suspended runtime takes no input at all. The fixtures build on each other,
 * adding neighbouring buttons for finger reach and a scrolling view.
 */
#include "platform/widgets.h"
#include "runtime-rig.h"

namespace platform {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Point SPOT{100, 100};
constexpr Point ELSEWHERE{300, 300};

class InputTest : public RuntimeRig {
protected:
    Button& addButton(Group& parent, Point where, Callback onRelease) {
        return parent.addAt<Button>(where, frame("UP"), frame("DOWN"), std::move(onRelease));
    }
    // The reach is the width of the square in which a finger may hit a control; 0 stands for a
    // mouse.
    void touchBy(TouchPhase phase, Point where, double reach) { runtime.touch({phase, where, reach}); }
    void tapBy(Point where, double reach) {
        touchBy(TouchPhase::began, where, reach);
        touchBy(TouchPhase::ended, where, reach);
    }
};

// Two buttons of 40 a side with 16 between them, over a pad that takes touches 5 below the left one; and a
// finger that reaches 60 around a control's centre.
class ReachTest : public InputTest {
protected:
    static constexpr double FINGER = 60;
    static constexpr Point LEFT{100, 100};

    ReachTest() {
        view->addAt<Rectangle>({100, 145}, Size{200, 40}, Color{}).onTouch = [this](const TouchEvent&) {
            log.emplace_back("pad");
        };
        addButton(*view, LEFT, logs("left"));
        addButton(*view, {156, 100}, logs("right"));
    }
};

TEST_F(ReachTest, AFingerTakesTheControlWithTheNearestEdgesWithinReachAndAMouseOnlyOneUnderIt) {
    struct Case {
        std::string what;
        Point where;
        double reach;
        std::string taken;
    };
    for (const Case& each : {
             // A reach of 60 extends 30 from the centre of a button, so x = 72 is in and 68 is
             // out. The reach is square: (74, 74) is 26 off both ways and counts. At 127 the edges
             // are 7 and 9 away and the left wins; at 129 it is the other way round. On the pad
             // the touch is directly over a control, which beats a button merely within reach.
             Case{"on it", {110, 90}, FINGER, "left"},
             Case{"just outside, within reach", {72, 100}, FINGER, "left"},
             Case{"off a corner", {74, 74}, FINGER, "left"},
             Case{"beyond reach", {68, 100}, FINGER, "scene tap 1"},
             Case{"between, nearer the left", {127, 100}, FINGER, "left"},
             Case{"between, nearer the right", {129, 100}, FINGER, "right"},
             Case{"on the pad, within reach of the left", {100, 127}, FINGER, "pad"},
             Case{"a mouse just outside", {72, 100}, 0, "scene tap 1"},
             Case{"a mouse on the edge", {120, 100}, 0, "left"},
         }) {
        // Longer than the time for a double tap, so that a tap on the scene is logged as 1 in each
        // case.
        runtime.advance(1000);
        tapBy(each.where, each.reach);
        EXPECT_EQ(log.back(), each.taken) << each.what;
    }
}

TEST_F(ReachTest, AHeldButtonStaysPressedWithinReachAndFiresThere) {
    // The limit is 30 from the centre: 24 presses, 31 lets go, and coming back to 28 presses
    // again, so that the release there fires.
    touchBy(TouchPhase::began, LEFT + Point{-24, 0}, FINGER);
    EXPECT_THAT(shownFrames(), ElementsAre("DOWN", "UP"));
    touchBy(TouchPhase::moved, LEFT + Point{-31, 0}, FINGER);
    EXPECT_THAT(shownFrames(), ElementsAre("UP", "UP"));
    touchBy(TouchPhase::moved, LEFT + Point{-28, 0}, FINGER);
    touchBy(TouchPhase::ended, LEFT + Point{-28, 0}, FINGER);
    EXPECT_THAT(log, ElementsAre("left"));
}

TEST_F(InputTest, ShakyTouchIsATapButADragThatReturnsIsNot) {
    began(SPOT);
    // So small a movement is not even reported as a move, and the touch still ends as a tap.
    moved(SPOT + Point{2, 2});
    ended(SPOT + Point{2, 2});
    EXPECT_THAT(takeLog(), ElementsAre("scene began", "scene ended", "scene tap 1"));

    began(SPOT);
    moved(SPOT + Point{10, 0});
    // Once the touch has become a drag, returning to where it began does not make it a tap again.
    moved(SPOT);
    ended(SPOT);
    EXPECT_THAT(takeLog(), ElementsAre("scene began", "scene moved", "scene moved", "scene ended"));
}

TEST_F(InputTest, SecondTapCountsOnlySoonAndNearby) {
    struct Case {
        Millis gap;
        Point place;
        std::string last;
    };
    // The gap may be 300 ms at most, 301 starts a new count, and 40 to the side is too far even
    // when it is quick.
    for (const Case& each : {Case{300, SPOT + Point{5, 5}, "scene tap 2"}, Case{301, SPOT, "scene tap 1"},
                             Case{50, SPOT + Point{40, 0}, "scene tap 1"}}) {
        runtime.advance(1000);
        tap(SPOT);
        runtime.advance(each.gap);
        tap(each.place);
        EXPECT_EQ(log.back(), each.last) << each.gap;
    }
}

TEST_F(InputTest, ButtonTakesItsTouchAndTapAndFiresOnlyWhenReleasedOnIt) {
    addButton(*view, SPOT, logs("beneath"));
    addButton(*view, SPOT, logs("top"));
    began(SPOT);
    EXPECT_THAT(shownFrames(), ElementsAre("UP", "DOWN"));
    moved(ELSEWHERE);
    EXPECT_THAT(shownFrames(), ElementsAre("UP", "UP"));
    ended(ELSEWHERE);
    tap(SPOT);
    // Dragging off fired nothing, and the lower button and the scene stay out of the log, so the
    // top button kept both the touch and the tap to itself.
    EXPECT_THAT(log, ElementsAre("top"));
}

TEST_F(InputTest, HiddenAndClippedControlsAreNotHit) {
    addButton(*view, SPOT, logs("hidden")).isVisible = false;
    // The clip starts 10 right of the centre, so of a button from -20 to 20 only the strip from 10
    // to 20 can be hit. The tap at the centre goes to the scene, the one at 15 to the button.
    addButton(view->addAt<Container>(SPOT, Bounds{10, -20, 50, 40}), {}, logs("clipped"));
    tap(SPOT);
    tap(SPOT + Point{15, 0});
    EXPECT_THAT(log, ElementsAre("scene began", "scene ended", "scene tap 1", "clipped"));
}

TEST_F(InputTest, ControlsMayRemoveThemselvesAndTheirScene) {
    // Too long to be stored inside the string object. The callbacks below hold copies and use them
    // after removing their own control, so a callback destroyed while it runs would read freed
    // memory.
    const std::string heldOnTheHeap(100, 'x');
    addButton(*view, SPOT, [&, heldOnTheHeap] {
        gotoScene("next", 0);
        log.push_back(heldOnTheHeap);
    });
    auto& cover = view->addAt<Rectangle>(SPOT, Size{50, 50}, Color{});
    cover.onTouch = [&, heldOnTheHeap](const TouchEvent&) {
        cover.removeSelf();
        log.push_back(heldOnTheHeap);
    };

    tap(SPOT);
    // The cover is gone after the first phase of the touch, so the end of it goes to the scene and
    // not to the button beneath.
    EXPECT_THAT(takeLog(), ElementsAre(heldOnTheHeap, "scene ended"));
    tap(SPOT);
    // With a time of 0 the change of scene happens inside gotoScene(), before the callback's last
    // line runs.
    EXPECT_THAT(log, ElementsAre("scene destroy", "next create", "next didShow", heldOnTheHeap));
}

TEST_F(InputTest, SwitchFlipsAndReports) {
    view->addAt<Switch>(SPOT, frame("ON"), frame("OFF"), true,
                        [&](bool isOn) { log.emplace_back(isOn ? "on" : "off"); });
    tap(SPOT);
    EXPECT_THAT(shownFrames(), ElementsAre("OFF"));
    tap(SPOT);
    EXPECT_THAT(log, ElementsAre("off", "on"));
}

TEST_F(InputTest, OverlayCancelsAHeldControlAndHasTheInputUntilItCloses) {
    addButton(*view, SPOT, logs("button"));
    began(SPOT);
    // Opening the overlay cancels the press. The finger's release then belongs to the dialog, and
    // the button beneath comes up without firing.
    addButton(*showOverlay("dialog", 300), {320, 200}, logs("dialog button"));
    ended(SPOT);
    EXPECT_THAT(shownFrames(), ElementsAre("UP", "UP"));
    tap({320, 200});
    runtime.scenes().hideOverlay(300);
    tap(SPOT);
    EXPECT_THAT(log, ElementsAre("dialog create", "dialog ended", "dialog button", "button"));
}

TEST_F(InputTest, SuspensionCancelsTheTouchAndStopsTimeAndInput) {
    began(SPOT);
    runtime.systemEvent(SystemEvent::suspend);
    // Time that passes while suspended is lost on purpose: only the 10 ms after resuming reach the
    // clock.
    runtime.advance(1000);
    tap(SPOT);
    pressBack();
    runtime.systemEvent(SystemEvent::resume);
    runtime.advance(10);
    EXPECT_THAT(log, ElementsAre("scene began", "scene cancelled"));
    EXPECT_EQ(scheduler.now(), 10);
}

TEST_F(InputTest, BackKeyClosesANativeViewThenGoesToListenersThenExitsOnce) {
    Lifetime keyOwner;
    runtime.onKey(keyOwner, [&](const KeyEvent& event) {
        log.emplace_back("key");
        // One press of the key sends a down and an up. Claiming the up is enough to keep the
        // program from exiting.
        return event.phase == KeyPhase::up;
    });
    runtime.onSystemEvent(view->lifetime(), [&](SystemEvent) { log.emplace_back("exit"); });
    runtime.nativeViews().showAlert("Title", "Message");
    pressBack();
    EXPECT_THAT(runtime.census().texts, IsEmpty());
    EXPECT_THAT(log, IsEmpty());

    pressBack();
    EXPECT_FALSE(runtime.hasExited());
    // Ends the listener's lifetime, so the next press finds nobody to claim it and exits. The
    // further request must not announce the exit again.
    keyOwner.renew();
    pressBack();
    runtime.requestExit();
    EXPECT_THAT(log, ElementsAre("key", "key", "exit"));
}

TEST_F(InputTest, NativeViewsStackScrollAndCloseOnATapAnywhere) {
    std::vector<SheetRow> rows(40, {"Name", "1"});
    rows.back().label = "Last";
    runtime.nativeViews().showSheet("Scores", rows, "None");
    runtime.nativeViews().showSheet("Awards", {}, "None");
    // Only the sheet on top is listed; with no rows it shows the text given for that case.
    EXPECT_THAT(runtime.census().texts, ElementsAre("Awards", "None", "Tap to close"));

    // Closes the upper sheet, so that the wheel and the second tap reach the scores.
    tap({5, 5});
    runtime.wheel({320, 200}, 100);
    EXPECT_THAT(runtime.census().texts, Contains("Last"));
    tap({320, 200});
    EXPECT_THAT(runtime.census().texts, IsEmpty());
    EXPECT_THAT(log, IsEmpty());
}

// A view from y = 50 to 150, with a button at its middle and content that is 1000 high.
class ScrollTest : public InputTest {
protected:
    ScrollTest() {
        content.addAt<Rectangle>({50, 500}, Size{100, 1000}, Color{});
        addButton(content, {50, 50}, logs("button"));
    }

    // With nothing scrolled the content's origin is at the top of the view, y = 50; scrolling
    // moves it up.
    double offset() const { return 50 - content.toContent().origin.y; }
    // By a slow drag, which leaves no momentum.
    void scrollTo(double wanted) {
        // Returns to the top first, so that the drag starts from offset 0 whatever came before.
        runtime.wheel(SPOT, -1000);
        began(SPOT);
        runFrames(1);
        moved(SPOT - Point{0, wanted});
        runtime.advance(200);
        ended(SPOT - Point{0, wanted});
        ASSERT_EQ(offset(), wanted);
    }
    // Leaves the finger down after 30 in three frames. The caller decides between letting go at
    // once, which glides, and resting first, which does not.
    void dragUp() {
        began(SPOT);
        for (int step = 1; step <= 3; ++step) {
            runFrames(1);
            moved(SPOT - Point{0, 10.0 * step});
        }
    }

    // Initialised before the constructor's body runs, which adds to it.
    Group& content = view->addAt<ScrollView>(SPOT, scheduler, Size{100, 100}).content();
};

TEST_F(ScrollTest, TapPressesTheButtonButADragFromItScrolls) {
    tap(SPOT);
    dragUp();
    EXPECT_THAT(shownFrames(), ElementsAre("UP"));
    runtime.advance(200);
    ended(SPOT - Point{0, 30});
    runFrames(10);
    // The rest of 200 ms before letting go uses up the momentum, so the offset is still exactly 30
    // ten frames later.
    EXPECT_EQ(offset(), 30);
    EXPECT_THAT(log, ElementsAre("button"));
}

TEST_F(ScrollTest, AFingerNearAButtonInTheViewPressesItAndAMouseThereDoesNot) {
    // The point is 5 below the button's edge and 25 from its centre, within the finger's 30.
    tapBy(SPOT + Point{0, 25}, 60);
    tapBy(SPOT + Point{0, 25}, 0);
    EXPECT_THAT(log, ElementsAre("button"));
}

// The button spans x 80 to 120, and y 80 to 120 less the offset; the view shows y 50 to 150.
TEST_F(ScrollTest, OnlyThePartOfAButtonThatTheViewShowsTakesTouches) {
    // At offset 60 the button covers y 20 to 60 and shows only 50 to 60. Reach is measured from
    // the centre of that strip, y = 55, and extends 22: (121, 76) is 21 off both ways and fires,
    // while y = 78 is 23 off and does not. At 70 the button only touches the view's edge, and
    // nothing of it can be hit.
    constexpr double FINGER = 44;
    struct Case {
        std::string what;
        double offset;
        Point where;
        double reach;
        Log fired;
    };
    for (const Case& each : {
             Case{"wholly out, a finger just inside the view", 71, {100, 51}, FINGER, {}},
             Case{"out with its edge on the view's, a finger just inside", 70, {100, 52}, FINGER, {}},
             Case{"out with its edge on the view's, a mouse on both edges", 70, {100, 50}, 0, {}},
             Case{"partly out, a finger on what shows", 60, {100, 52}, FINGER, {"button"}},
             Case{"partly out, a finger within reach of what shows", 60, {121, 76}, FINGER, {"button"}},
             Case{"partly out, a finger beyond reach of what shows", 60, {100, 78}, FINGER, {}},
             Case{"partly out, a mouse on what shows", 60, {100, 59}, 0, {"button"}},
             Case{"partly out, a mouse just below it", 60, {100, 61}, 0, {}},
         }) {
        runtime.advance(1000);
        scrollTo(each.offset);
        tapBy(each.where, each.reach);
        EXPECT_EQ(takeLog(), each.fired) << each.what;
    }
}

TEST_F(ScrollTest, FlickGlidesOnAndComesToRest) {
    dragUp();
    ended(SPOT - Point{0, 30});
    runFrames(180);
    // The drag itself covered 30, so the rest comes from gliding. Afterwards nothing may be left
    // scheduled.
    EXPECT_GT(offset(), 100);
    EXPECT_EQ(scheduler.idleTime(), std::nullopt);
}

TEST_F(ScrollTest, WheelStopsAtBothEndsAndWorksOnlyOverTheView) {
    runtime.wheel(SPOT, 1000);
    runtime.wheel(ELSEWHERE, -1);
    // Content of 1000 in a view of 100 leaves 900 to scroll. The turn made elsewhere would have
    // changed this to 899.
    EXPECT_EQ(offset(), 900);
    runtime.wheel(SPOT, -1000);
    EXPECT_EQ(offset(), 0);
}

} // namespace
} // namespace platform
