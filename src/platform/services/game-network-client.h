#pragma once

#include "platform/lifetime.h"
#include "platform/scheduler.h"

#include <string>

namespace platform {

enum class GameNetwork { gameCenter, googlePlay };

// Only a sign-in that the player started may show the network's own screen.
enum class SignIn { silent, startedByPlayer };

struct NetworkFeatures {
    bool leaderboards = false;
    bool achievements = false;
    bool cloudSync = false;
};

// The leaderboards and achievements of the device's store. No call reports a result or a failure.
class GameNetworkClient {
public:
    virtual ~GameNetworkClient() = default;

    virtual void showAchievements() = 0;

    // Game Center and Google Play. `onStarted` may be empty; it comes later, while `owner` lives.
    virtual void start(GameNetwork network, const Lifetime& owner, Callback onStarted) = 0;
    virtual bool isConnected() = 0;
    virtual void signIn(SignIn kind) = 0;
    virtual void showLeaderboards() = 0;
    virtual void setHighScore(const std::string& leaderboardId, long long value) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;

    // The Amazon store.
    virtual void startWithFeatures(NetworkFeatures features) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void submitScore(const std::string& leaderboardId, long long score) = 0;
    virtual void updateAchievement(const std::string& achievementId, int percent) = 0;
};

} // namespace platform
