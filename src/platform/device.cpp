/*
 * Turns a profile name or a "WxH" text into device facts, and those facts into the layout of the
 * content area on the screen. The facts hold pixels upright, with the width as the smaller side,
 * until Viewport::fit swaps both sides to work in landscape. An unknown name or a bad size gives
 * an empty optional.
 */
#include "platform/device.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace platform {

namespace {

constexpr int MIN_SCREEN_PIXELS = 100;
constexpr int MAX_SCREEN_PIXELS = 8192;
// Filling a longer screen would cut too much off the top and bottom of the content area.
constexpr double LONGEST_FILLED_ASPECT = 1.8;

struct Profile {
    std::string_view name;
    const char* model;
    const char* platform;
    const char* store;
    int pixelWidth;
    int pixelHeight;
};

// The order counts, since deviceProfileNames hands it on and the first name is the default.
constexpr std::array PROFILES{
    Profile{"android-phone", "Android Phone", "Android", "google", 720, 1280},
    Profile{"android-tablet", "Android Tablet", "Android", "google", 800, 1280},
    Profile{"amazon", "Amazon Tablet", "Android", "amazon", 800, 1280},
    Profile{"iphone", "iPhone", "iPhone OS", "apple", 640, 1136},
    Profile{"ipad", "iPad", "iPhone OS", "apple", 768, 1024},
    Profile{"desktop", "Desktop", "Linux", "none", 720, 1280},
};

std::optional<int> parsePixels(std::string_view text) {
    int pixels = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
    // The number must fill the whole text, so "720px" and an empty text fail. A minus sign parses,
    // but the range check then turns it down.
    const bool isNumber = error == std::errc{} && end == text.data() + text.size();
    if (!isNumber || pixels < MIN_SCREEN_PIXELS || pixels > MAX_SCREEN_PIXELS) {
        return std::nullopt;
    }
    return pixels;
}

} // namespace

std::vector<std::string> deviceProfileNames() {
    std::vector<std::string> names;
    names.reserve(PROFILES.size());
    for (const Profile& profile : PROFILES) {
        names.emplace_back(profile.name);
    }
    return names;
}

std::optional<DeviceFacts> deviceProfile(std::string_view name) {
    const auto* profile = std::ranges::find(PROFILES, name, &Profile::name);
    if (profile == PROFILES.end()) {
        return std::nullopt;
    }
    return DeviceFacts{.model = profile->model,
                       .platform = profile->platform,
                       .environment = "device",
                       .targetAppStore = profile->store,
                       .pixelWidth = profile->pixelWidth,
                       .pixelHeight = profile->pixelHeight};
}

std::optional<DeviceFacts> withScreen(DeviceFacts facts, std::string_view screen) {
    const std::size_t cross = screen.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = parsePixels(screen.substr(0, cross));
    const auto second = parsePixels(screen.substr(cross + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    // Both "1280x720" and "720x1280" end up 720 wide and 1280 high.
    facts.pixelWidth = std::min(*first, *second);
    facts.pixelHeight = std::max(*first, *second);
    return facts;
}

std::string ContentConfig::imageSuffixAt(double pixelsPerUnit) const {
    if (pixelsPerUnit >= threshold4x) {
        return "@4x";
    }
    return pixelsPerUnit >= threshold2x ? "@2x" : "";
}

Viewport Viewport::fit(const DeviceFacts& device, const ContentConfig& config) {
    const Size screen{static_cast<double>(device.pixelHeight), static_cast<double>(device.pixelWidth)};
    const Size content{config.height, config.width};
    const double filledWidth = std::min(screen.width, screen.height * LONGEST_FILLED_ASPECT);
    // The larger ratio wins, so content is cut rather than shrunk to fit. With content of 320 by
    // 480 and a screen of 1080 by 2400 pixels, filledWidth is 1944 and the scale is max(4.05,
    // 3.375) = 4.05, which shows about 593 by 267 units. Without the cap it would be 5, showing
    // only 216 units of height. Neither content side may be zero.
    const double scale = std::max(filledWidth / content.width, screen.height / content.height);
    return {.screenPixels = screen,
            .content = content,
            .visible = {screen.width / scale, screen.height / scale},
            .pixelsPerUnit = scale,
            .imageSuffix = config.imageSuffixAt(scale)};
}

} // namespace platform
