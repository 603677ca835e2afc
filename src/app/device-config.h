#pragma once

#include "platform/device.h"

#include <string>

namespace quorble {

// The facts about the device, settled before the game starts.
class DeviceConfig {
public:
    explicit DeviceConfig(platform::DeviceFacts facts);

    const std::string model;
    const std::string platform;
    const std::string environment;
    const std::string targetAppStore;
    // Of the device held upright.
    const int pixelWidth;
    const int pixelHeight;
    // Height over width.
    const double aspectRatio;
    // Goes by the model, whereas `isiOS` goes by the platform's name.
    const bool iOS;

    bool isiOS() const { return platform == "iPhone OS"; }
    bool isAndroid() const { return platform == "Android"; }
    bool isWinPhone() const { return platform == "WinPhone"; }
    bool isMobile() const { return isiOS() || isAndroid() || isWinPhone(); }
    bool isAmazonStore() const { return targetAppStore == "amazon"; }
    bool isSimulator() const { return environment == "simulator"; }
    bool isSmallAndroidDevice() const;

    platform::ContentConfig contentConfig() const;
};

} // namespace quorble
