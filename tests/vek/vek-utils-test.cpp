/*
 * Checks positions relative to the centre of the content area, hit tests on boxes, and the order
 * of a button's sound and handler.
 */
#include "vek/vek-utils.h"

#include "platform/device.h"
#include "platform/display.h"

#include <gtest/gtest.h>

namespace quorble {
namespace {

TEST(Vek, CentresOnTheContentAreaNotOnWhatIsVisible) {
    const Vek vek(Viewport{.content = {600, 400}, .visible = {700, 330}}, {});
    Group group;
    vek.setPos(group, {5, -5});
    // Half of 600 by 400 is (300, 200), plus (5, -5). The visible area would have given (355,
    // 160).
    EXPECT_EQ(group.position, (Point{305, 195}));
    EXPECT_EQ(vek.convertTouchPos({0, 0}), (Point{-300, -200}));
}

TEST(Vek, TheEdgesOfABoxCountAsInside) {
    // A box of 40 by 20 around (100, 0) spans 80 to 120 across and -10 to 10 down.
    EXPECT_TRUE(Vek::isTouchAtObjectEx({40, 20}, {100, 0}, {120, -10}));
    EXPECT_TRUE(Vek::isTouchAtObjectEx({40, 20}, {100, 0}, {80, 10}));
    EXPECT_FALSE(Vek::isTouchAtObjectEx({40, 20}, {100, 0}, {120.5, 0}));
    EXPECT_FALSE(Vek::isTouchAtObjectEx({40, 20}, {100, 0}, {100, 10.5}));
}

TEST(Vek, AButtonSoundsBeforeItsHandlerAndWithoutOne) {
    std::string events;
    const Vek vek({}, [&] { events += "sound "; });
    vek.newButtonCallback([&] { events += "handler "; })();
    vek.newButtonCallback({})();
    EXPECT_EQ(events, "sound handler sound ");
}

} // namespace
} // namespace quorble
