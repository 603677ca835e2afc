/*
 * Checks how build settings are merged for the two engines and which store links an App ends up
 * with. A fake system records the opened address in place of a browser.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorble {
namespace {

struct FakeSystem : platform::System {
    void openUrl(const std::string& url) override { opened += url; }
    void hideStatusBar() override {}

    // Addresses are appended, so a second opening would show up in the comparison too.
    std::string opened;
};

TEST(BuildSettings, TheSchemeOverridesSharedValuesOneByOne) {
    // Slider replaces ads.id but not its neighbour ads.key, which shows that the merge goes into
    // nested objects. "only" belongs to swap, so slider must not find it.
    constexpr char TEXT[] = R"({"shared": {"ads": {"id": "all", "key": "k"}},
                                "swap": {"only": "swap"}, "slider": {"ads": {"id": "own"}}})";
    const BuildSettings slider(EngineType::slider, TEXT);
    EXPECT_EQ(slider.text("ads.id"), "own");
    EXPECT_EQ(slider.text("ads.key"), "k");
    EXPECT_THROW(slider.text("only"), std::out_of_range);
    EXPECT_EQ(BuildSettings(EngineType::swap, TEXT).text("ads.id"), "all");
}

TEST(App, TheSchemesAreSeparateProductsOfOneMaker) {
    FakeSystem system;
    const DeviceConfig device({});
    const App swap(EngineType::swap, device, BuildSettings(EngineType::swap), system);
    const App slider(EngineType::slider, device, BuildSettings(EngineType::slider), system);
    EXPECT_EQ(swap.name, "Quorble Match");
    EXPECT_EQ(slider.name, "Quorble Slider");
    EXPECT_EQ(swap.fbGameUrl, slider.fbGameUrl);
    EXPECT_NE(swap.rateAppUrl, slider.rateAppUrl);
}

TEST(App, ChoosesTheLinksOfTheDevicesStore) {
    const BuildSettings settings(EngineType::swap);
    // The page names are keys below "links." in the settings, so the test holds no addresses of
    // its own.
    const struct {
        platform::DeviceFacts facts;
        std::string storePage;
        std::string ratingPage;
    } cases[] = {
        {{.platform = "Android", .targetAppStore = "amazon"}, "amazonUrl", "rateAppUrlAmazon"},
        {{.platform = "Android"}, "googlePlayUrl", "rateAppUrlAndroid"},
        {{.platform = "iPhone OS"}, "appStoreUrl", "rateAppUrl"},
        {{.model = "iPhone", .platform = "Mac OS X"}, "appStoreUrl", "none"},
    };
    for (const auto& c : cases) {
        FakeSystem system;
        const DeviceConfig device(c.facts);
        const App app(EngineType::swap, device, settings, system);
        app.openRateAppPage();
        EXPECT_EQ(app.getAppStoreUrl(), settings.text("links." + c.storePage));
        // A key that the settings lack, as meant by "none", turns into an empty text: nothing may
        // have been opened on that device.
        EXPECT_EQ(system.opened, settings.find("links." + c.ratingPage).value_or(""));
    }
}

} // namespace
} // namespace quorble
