/*
 * Checks how a screen size given as text becomes a viewport, and that bad sizes and unknown device
 * names yield nothing.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Viewport, FillsTheScreenInLandscapeUpToALongestShape) {
    struct Case {
        const char* screen;
        double pixelsPerUnit;
        const char* suffix;
    };
    // The scale is the larger of width/640 and height/400 in landscape: 768x1024 gives max(1.6,
    // 1.92). The last screen counts as only 1.8 times as wide as high, so 1080 * 1.8 / 640. A
    // scale of exactly 2.5 already takes "@4x".
    for (const Case& each :
         {Case{"1280x720", 2, "@2x"}, Case{"768x1024", 1.92, "@2x"}, Case{"480x800", 1.25, ""},
          Case{"1600x1000", 2.5, "@4x"}, Case{"2400x1080", 1080 * 1.8 / 640, "@4x"}}) {
        const Viewport viewport = Viewport::fit(withScreen({}, each.screen).value(), {400, 640, 1.5, 2.5});
        EXPECT_EQ(viewport.content, (Size{640, 400}));
        EXPECT_DOUBLE_EQ(viewport.pixelsPerUnit, each.pixelsPerUnit) << each.screen;
        EXPECT_DOUBLE_EQ(viewport.visible.width * each.pixelsPerUnit, viewport.screenPixels.width);
        EXPECT_EQ(viewport.imageSuffix, each.suffix) << each.screen;
    }
}

TEST(Device, RefusesUnknownProfilesAndBadScreens) {
    EXPECT_EQ(deviceProfile(deviceProfileNames().front()).value().targetAppStore, "google");
    EXPECT_FALSE(deviceProfile("toaster"));
    for (const char* screen : {"", "x", "800", "800x", "0x600", "-800x600", "800x600x2", "99999999999x600"}) {
        EXPECT_FALSE(withScreen({}, screen)) << screen;
    }
}

} // namespace
} // namespace platform
