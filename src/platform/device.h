#pragma once

#include "platform/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a device reports of itself. The pixel sizes are those of the device held upright.
struct DeviceFacts {
    std::string model;
    std::string platform;
    std::string environment;
    std::string targetAppStore;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The devices that the window can stand in for; the first name is the default.
std::vector<std::string> deviceProfileNames();
std::optional<DeviceFacts> deviceProfile(std::string_view name);
// Takes "WxH" in either order. Nothing for a malformed or absurd size.
std::optional<DeviceFacts> withScreen(DeviceFacts facts, std::string_view screen);

// The content area that an app asks for, upright.
struct ContentConfig {
    double width = 0;
    double height = 0;
    // Pixels per content unit from which the "@2x" and "@4x" images are used.
    double threshold2x = 1.5;
    double threshold4x = 3;

    std::string imageSuffixAt(double pixelsPerUnit) const;
};

// How the content area lies on the screen. Everything here is turned to landscape.
struct Viewport {
    Size screenPixels;
    Size content;
    // The part of the content plane on screen. It shares its centre with the content area, and is wider
    // than it on very long screens.
    Size visible;
    double pixelsPerUnit = 1;
    // "", "@2x" or "@4x".
    std::string imageSuffix;

    static Viewport fit(const DeviceFacts& device, const ContentConfig& config);
    Point centre() const { return {content.width / 2, content.height / 2}; }
    Bounds visibleArea() const { return Bounds::around(centre(), visible); }
};

} // namespace platform
