#pragma once

#include "app/build-settings.h"
#include "common/platform-names.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/native-views.h"
#include "platform/services/call-log.h"
#include "platform/services/local-ad-network.h"
#include "platform/services/local-analytics.h"
#include "platform/services/local-cloud.h"
#include "platform/services/local-game-network.h"
#include "platform/services/local-social-network.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorble {

// The stand-ins for the vendors' clients, which a port to a store replaces. None opens a network connection,
// and none touches a file before it is first called.
class LocalClients {
public:
    // Installations of one game may share `cloudFolder`. The two games may not: they use the same keys.
    LocalClients(Scheduler& scheduler, platform::NativeViews& views, Console& console,
                 platform::JsonStore& documents, std::filesystem::path cloudFolder,
                 const BuildSettings& settings);

    platform::GameNetworkClient& gameNetwork() { return gameNetwork_; }
    platform::AnalyticsClient& analytics() { return analytics_; }
    platform::AdClient& ads() { return ads_; }
    platform::CloudClient& cloud() { return cloud_; }
    platform::SocialClient& social() { return social_; }

    // A resume fetches what other installations have put in the cloud meanwhile.
    void onSystemEvent(platform::SystemEvent event);
    // The client calls since the last time, such as "analytics.logEvent design Clicked:play".
    std::vector<std::string> takeCalls() { return calls_.take(); }
    // Waits until all that the clients have stored is on disk.
    void flush();

private:
    platform::JsonStore& documents_;
    platform::CallLog calls_;
    platform::LocalCloud cloud_;
    platform::LocalGameNetwork gameNetwork_;
    platform::LocalAnalytics analytics_;
    platform::LocalAdNetwork ads_;
    platform::LocalSocialNetwork social_;
};

} // namespace quorble
