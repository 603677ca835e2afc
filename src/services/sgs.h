#pragma once

#include "app/build-settings.h"
#include "app/device-config.h"
#include "common/platform-names.h"
#include "platform/services/game-network-client.h"

#include <optional>
#include <string>

namespace quorble {

// The leaderboards and achievements of the device's game network. Without one, nothing is sent or shown.
class Sgs {
public:
    Sgs(const DeviceConfig& device, const BuildSettings& settings, platform::GameNetworkClient& client);

    // All empty until `init`.
    std::string LEADERBOARD_ID_ARCADE;
    std::string LEADERBOARD_ID_SCORE;
    std::string LEADERBOARD_ID_ZEN;
    std::string ACHIEVEMENT_ID_ARCADE_1;
    std::string ACHIEVEMENT_ID_ARCADE_2;
    std::string ACHIEVEMENT_ID_ARCADE_3;
    std::string ACHIEVEMENT_ID_SCORE_PANIC;
    std::string ACHIEVEMENT_ID_ZEN;
    // The leaderboard meant where none is named.
    std::string LEADERBOARD_ID;

    void init();
    // Only the Amazon store shows a single leaderboard; the other networks show them all.
    void showLeaderboard(const std::optional<std::string>& id = std::nullopt);
    void showAchievements();
    void submitScore(const std::optional<std::string>& id, long long score);
    void unlockAchievement(const std::string& id);

    // These unlock an achievement each time its rule holds; the network ignores the repeats.
    void reportPlayedArcadePhase(int phase);
    void reportPlayedScorePanic(int level);
    void reportPlayedZen(int seconds);

private:
    bool hasPlatformNetwork() const { return device_.isiOS() || device_.isAndroid(); }
    void useIdsOf(const std::string& network);
    void signInToGooglePlay();

    const DeviceConfig& device_;
    const BuildSettings& settings_;
    platform::GameNetworkClient& client_;
    Lifetime lifetime_;
};

} // namespace quorble
