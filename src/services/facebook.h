#pragma once

#include "app/build-settings.h"
#include "app/device-config.h"
#include "app/game-save.h"
#include "app/saved-tables.h"
#include "common/platform-names.h"
#include "platform/services/social-client.h"

#include <string>
#include <vector>

namespace quorble {

// The player's account on the social network. It does nothing where `deviceSupported` is false.
class Facebook {
public:
    Facebook(const DeviceConfig& device, const BuildSettings& settings, platform::SocialClient& client,
             PlayerState& state, GameData& gameData);

    const bool deviceSupported;
    // The game's icon, for posts.
    const std::string DEFAULT_IMAGE_URL;

    bool didLogin() const { return didLogin_; }

    // Reports the install, and silently logs in a player who has logged in before.
    void init();
    // Each callback may be empty, and comes once at most, while `owner` lives. A cancelled log-in fails.
    void login(const Lifetime& owner, Callback onSuccess, Callback onFailure);
    void logout();
    void publishDialog(const platform::PostParams& post);
    void publish(const platform::PostParams& post);

private:
    void openSession(const std::vector<std::string>& permissions);
    void onEvent(platform::SocialEvent event);
    void onLoggedIn();
    void setEnabled(bool enabled);
    void callOnce(Callback& stored);

    platform::SocialClient& client_;
    PlayerState& state_;
    GameData& gameData_;
    std::string appId_;
    bool didLogin_ = false;
    Lifetime::Watch callbackOwner_;
    Callback successCallback_;
    Callback failureCallback_;
    Lifetime lifetime_;
};

} // namespace quorble
