#pragma once

#include "platform/files.h"
#include "platform/native-views.h"
#include "platform/services/call-log.h"
#include "platform/services/game-network-client.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// One leaderboard or achievement, with the id that it has on each network.
struct NetworkListing {
    std::string title;
    std::vector<std::string> ids;
};

// What a game registers with its networks, in the order in which the views list it.
struct NetworkRegistration {
    std::vector<NetworkListing> leaderboards;
    std::vector<NetworkListing> achievements;
    std::function<std::string(long long)> formatScore;
};

// A game network of one player, kept in a file that is read once, at the start. Like a real one it refuses
// ids that are not registered, and all that comes before it has started.
class LocalGameNetwork final : public GameNetworkClient {
public:
    static constexpr const char* FILE_NAME = "game-network.json";
    static constexpr std::size_t SCORES_KEPT = 5;

    LocalGameNetwork(Scheduler& scheduler, NativeViews& views, JsonStore& store, CallLog& calls,
                     NetworkRegistration registration, Callback startCloudSync);

    void showAchievements() override;

    void start(GameNetwork network, const Lifetime& owner, Callback onStarted) override;
    bool isConnected() override;
    void signIn(SignIn kind) override;
    void showLeaderboards() override;
    void setHighScore(const std::string& leaderboardId, long long value) override;
    void unlockAchievement(const std::string& achievementId) override;

    void startWithFeatures(NetworkFeatures features) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void submitScore(const std::string& leaderboardId, long long score) override;
    void updateAchievement(const std::string& achievementId, int percent) override;

private:
    void load();
    void save();
    void postScore(const std::string& leaderboardId, long long score);
    void postProgress(const std::string& achievementId, int percent);
    std::vector<long long> scoresOf(const NetworkListing& leaderboard) const;
    int progressOf(const NetworkListing& achievement) const;

    Scheduler& scheduler_;
    NativeViews& views_;
    JsonStore& store_;
    CallLog& calls_;
    NetworkRegistration registration_;
    Callback startCloudSync_;
    NetworkFeatures features_;
    bool hasStarted_ = false;
    bool isSignedIn_ = false;
    // By id; best first.
    std::map<std::string, std::vector<long long>> scores_;
    // By id; in per cent.
    std::map<std::string, int> progress_;
};

} // namespace platform
