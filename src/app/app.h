#pragma once

#include "app/build-settings.h"
#include "app/device-config.h"
#include "app/engine-type.h"
#include "platform/system.h"

#include <string>

namespace quorble {

constexpr const char* titleOf(EngineType engineType) {
    return isSliderEngine(engineType) ? "Quorble Slider" : "Quorble Match";
}

// The game's title and its links to outside pages.
class App {
public:
    App(EngineType engineType, const DeviceConfig& device, const BuildSettings& settings,
        platform::System& system);

    const std::string name;
    const std::string tobrikUrl;
    const std::string fbUrl;
    const std::string fbGameUrl;
    const std::string twitterUrl;
    // These open the stores' own apps.
    const std::string rateAppUrl;
    const std::string rateAppUrlAndroid;
    const std::string rateAppUrlAmazon;
    // These are the stores' web pages.
    const std::string appStoreUrl;
    const std::string googlePlayUrl;
    const std::string amazonUrl;

    const std::string& getAppStoreUrl() const;
    // Does nothing on a device without a store.
    void openRateAppPage() const;

private:
    const DeviceConfig& device_;
    platform::System& system_;
};

} // namespace quorble
