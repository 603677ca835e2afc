/*
 * Wraps the social client: log-in requests go out through `openSession`, and the client's answers
 * come back through `onEvent`, which updates the state and calls the stored callbacks. One pair of
 * callbacks is held at a time, with a watch on their owner. The saved `didEnableFacebook` flag
 * tells `init` whether to log in at the next start, while `didLogin_` follows the client's events
 * and isn't saved.
 */
#include "services/facebook.h"

#include <utility>

namespace quorble {

using platform::SocialEvent;

Facebook::Facebook(const DeviceConfig& device, const BuildSettings& settings, platform::SocialClient& client,
                   PlayerState& state, GameData& gameData)
    : deviceSupported(device.isiOS() || (device.isAndroid() && !device.isAmazonStore())),
      DEFAULT_IMAGE_URL(settings.text("social.imageUrl")),
      client_(client),
      state_(state),
      gameData_(gameData),
      appId_(settings.text("social.appId")) {}

void Facebook::init() {
    if (!deviceSupported) {
        return;
    }
    client_.reportInstall(appId_);
    if (state_.flag(StateFlag::didEnableFacebook)) {
        openSession({});
    }
}

void Facebook::login(const Lifetime& owner, Callback onSuccess, Callback onFailure) {
    // Neither callback comes here, so a caller has to check `deviceSupported` itself, as
    // `AppRater` does when it lists its offers.
    if (!deviceSupported) {
        return;
    }
    // These replace the callbacks of an earlier log-in that is still waiting.
    callbackOwner_ = owner.watch();
    successCallback_ = std::move(onSuccess);
    failureCallback_ = std::move(onFailure);
    openSession({"email", "publish_actions"});
}

void Facebook::logout() {
    if (deviceSupported) {
        // Saved as disabled, so that `init` won't log in at the next start. `didLogin_` changes
        // only when `loggedOut` arrives.
        setEnabled(false);
        client_.logout();
    }
}

void Facebook::publishDialog(const platform::PostParams& post) {
    if (deviceSupported) {
        client_.showDialog("feed", post);
    }
}

void Facebook::publish(const platform::PostParams& post) {
    if (deviceSupported) {
        client_.request("me/feed", "POST", post);
    }
}

void Facebook::openSession(const std::vector<std::string>& permissions) {
    client_.login(appId_, permissions, lifetime_, [this](SocialEvent event) { onEvent(event); });
}

void Facebook::onEvent(SocialEvent event) {
    switch (event) {
    case SocialEvent::loggedIn:
        onLoggedIn();
        break;
    case SocialEvent::loggedOut:
        didLogin_ = false;
        break;
    case SocialEvent::loginFailed:
    case SocialEvent::loginCancelled:
        callOnce(failureCallback_);
        break;
    case SocialEvent::requestFinished:
    case SocialEvent::dialogClosed:
        break;
    }
}

void Facebook::onLoggedIn() {
    // Set before the callback runs, so that it finds `didLogin` true.
    didLogin_ = true;
    if (!state_.flag(StateFlag::didEnableFacebook)) {
        setEnabled(true);
    }
    callOnce(successCallback_);
}

void Facebook::setEnabled(bool enabled) {
    state_.setFlag(StateFlag::didEnableFacebook, enabled);
    gameData_.saveState(state_);
}

// Cleared before the call, so that a callback which logs in again keeps its new callbacks.
void Facebook::callOnce(Callback& stored) {
    // With the owner gone, the callback is dropped without a call.
    if (const Callback callback = std::exchange(stored, nullptr); callback && !callbackOwner_.expired()) {
        callback();
    }
}

} // namespace quorble
