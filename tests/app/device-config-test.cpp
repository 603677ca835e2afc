/*
 * Checks the content area and image threshold chosen for a device, and the font name given to each
 * platform.
 */
#include "app/device-config.h"

#include "app/font.h"
#include "common/platform-names.h"

#include <gtest/gtest.h>

namespace quorble {
namespace {

// Neighbouring rows sit on either side of a limit: Android at 320 and 321 pixels wide, or 480 and
// 481. Width isn't all that counts, as an iPhone 640 wide and an iPod touch 640 wide, but taller,
// get different areas.
TEST(DeviceConfig, ChoosesTheContentArea) {
    const struct {
        const char* model;
        const char* platformName;
        int pixelWidth, pixelHeight;
        Size content;
        double threshold4x;
    } cases[] = {
        {"iPad", "iPhone OS", 1536, 2048, {384, 512}, 3},
        {"iPhone", "iPhone OS", 640, 960, {384, 512}, 3},
        {"iPod touch", "iPhone OS", 640, 1136, {400, 600}, 3},
        {"iPhone Simulator", "Mac OS X", 641, 1136, {512, 640}, 3},
        {"phone", "Android", 320, 480, {384, 512}, 2.5},
        {"phone", "Android", 321, 480, {340, 640}, 2.5},
        {"phone", "Android", 480, 800, {340, 640}, 2.5},
        {"phone", "Android", 481, 800, {400, 600}, 2.5},
        {"phone", "WinPhone", 540, 960, {400, 600}, 2.5},
        {"desktop", "Linux", 541, 600, {400, 640}, 2.5},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the rows share the same two expectations.
        SCOPED_TRACE(testing::Message() << c.model << " " << c.pixelWidth);
        const auto config = DeviceConfig({.model = c.model,
                                          .platform = c.platformName,
                                          .pixelWidth = c.pixelWidth,
                                          .pixelHeight = c.pixelHeight})
                                .contentConfig();
        // Joined into a Size so that one comparison covers both sides.
        EXPECT_EQ((Size{config.width, config.height}), c.content);
        EXPECT_EQ(config.threshold4x, c.threshold4x);
    }
}

TEST(GameFont, GoesByFileNameOrFamilyAsThePlatformDoes) {
    // Only the platform name is set, so the result can't depend on a model or a screen.
    const auto nameOn = [](const char* platformName, const char* file) {
        return gameFont::getFontName(DeviceConfig({.platform = platformName}), file);
    };
    EXPECT_EQ(nameOn("Android", "Impact.ttf"), "Impact.ttf");
    EXPECT_EQ(nameOn("WinPhone", "other.ttf"), "other.ttf");
    EXPECT_EQ(nameOn("iPhone OS", "arial-rounded.ttf"), "Arial Rounded MT Bold");
    // A family name must be known for the file; an unknown one yields no name, while Android and
    // WinPhone pass the file name through.
    EXPECT_EQ(nameOn("Linux", "other.ttf"), std::nullopt);
}

} // namespace
} // namespace quorble
