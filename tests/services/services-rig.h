#pragma once

#include "platform/services/client-rig.h"
#include "services/ads.h"
#include "services/analytics.h"
#include "services/facebook.h"
#include "services/game-save-cloud.h"
#include "services/local-clients.h"
#include "services/sgs.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace quorble::test {

using Lines = std::vector<std::string>;

// One of the platform's devices, or "simulator".
inline DeviceConfig deviceNamed(std::string_view name) {
    platform::DeviceFacts facts = platform::deviceProfile(name == "simulator" ? "desktop" : name).value();
    if (name == "simulator") {
        facts.environment = name;
    }
    return DeviceConfig(facts);
}

struct Install {
    const char* device = "android-phone";
    EngineType scheme = EngineType::swap;
    // Below the root, whose cloud all installations share.
    const char* folder = "documents";
};

// One run of the adapters over the local clients.
struct ServicesRig : platform::test::ClientRig {
    ServicesRig(const TempFolder& root, Install install)
        : ClientRig(root.path() / install.folder),
          device(deviceNamed(install.device)),
          settings(install.scheme),
          clients(scheduler, views, console, documents, root.path() / "cloud", settings) {}

    // Starts the services in the game's order, and gives the calls that this makes.
    Lines start() {
        analytics.init();
        sgs.init();
        ads.init();
        facebook.init();
        cloud.init();
        settle();
        return clients.takeCalls();
    }

    DeviceConfig device;
    BuildSettings settings;
    LocalClients clients;
    GameDataCloud cloud{device, clients.cloud()};
    GameData gameData{documents, device, cloud, console};
    PlayerState state = gameData.loadState().value_or(PlayerState());
    Analytics analytics{device, settings, clients.analytics()};
    Sgs sgs{device, settings, clients.gameNetwork()};
    Ads ads{device, settings, clients.ads()};
    Facebook facebook{device, settings, clients.social(), state, gameData};
};

} // namespace quorble::test
