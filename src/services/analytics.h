#pragma once

#include "app/build-settings.h"
#include "app/device-config.h"
#include "platform/services/analytics-client.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorble {

struct EventData {
    std::string event_id;
};

// Passes the game's events to the analytics service. It does nothing on a device for which we have no keys.
class Analytics {
public:
    Analytics(const DeviceConfig& device, const BuildSettings& settings, platform::AnalyticsClient& client);

    void init();
    void logEvent(std::string_view category, const EventData& data);

private:
    struct Keys {
        std::string gameKey;
        std::string secretKey;
    };

    static std::optional<Keys> keysFor(const DeviceConfig& device, const BuildSettings& settings);

    const DeviceConfig& device_;
    platform::AnalyticsClient& client_;
    std::optional<Keys> keys_;
};

} // namespace quorble
