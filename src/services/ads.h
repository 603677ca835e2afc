#pragma once

#include "app/build-settings.h"
#include "app/device-config.h"
#include "platform/input.h"
#include "platform/services/ad-client.h"

#include <optional>

namespace quorble {

// The ad network's page of more games. It does nothing on a device without a store.
class Ads {
public:
    Ads(const DeviceConfig& device, const BuildSettings& settings, platform::AdClient& client);

    void init();
    // Has the page fetched ahead of use.
    void cache();
    void showMoreApps();
    // Each resume starts a new session with the network.
    void onSystemEvent(platform::SystemEvent event);

private:
    platform::AdClient& client_;
    std::optional<platform::AdCredentials> credentials_;
};

} // namespace quorble
