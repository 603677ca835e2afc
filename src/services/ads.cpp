/*
 * Picks the ad credentials for the device's store once, when the object is built, and lets every
 * later call depend on whether there are any. `init` starts the client before it asks for caching,
 * and a return to the app opens a new session with the same credentials.
 */
#include "services/ads.h"

namespace quorble {

namespace {

std::optional<platform::AdCredentials> credentialsFor(const DeviceConfig& device,
                                                      const BuildSettings& settings) {
    // The store name is part of the setting's key, as in ads.amazonAppId and ads.iOSAppSignature.
    const auto credentialsOf = [&](const std::string& store) {
        return platform::AdCredentials{.appId = settings.text("ads." + store + "AppId"),
                                       .appSignature = settings.text("ads." + store + "AppSignature")};
    };
    // Asked before `isAndroid`, since a device can be both and would then get the android
    // credentials.
    if (device.isAmazonStore()) {
        return credentialsOf("amazon");
    }
    if (device.isiOS()) {
        return credentialsOf("iOS");
    }
    if (device.isAndroid()) {
        return credentialsOf("android");
    }
    return std::nullopt;
}

} // namespace

Ads::Ads(const DeviceConfig& device, const BuildSettings& settings, platform::AdClient& client)
    : client_(client), credentials_(credentialsFor(device, settings)) {}

void Ads::init() {
    if (credentials_) {
        client_.start(*credentials_);
        client_.enableAutoCache();
        cache();
    }
}

void Ads::cache() {
    if (credentials_) {
        client_.cacheMoreApps();
    }
}

void Ads::showMoreApps() {
    if (credentials_) {
        client_.showMoreApps();
    }
}

void Ads::onSystemEvent(platform::SystemEvent event) {
    if (credentials_ && event == platform::SystemEvent::resume) {
        client_.startSession(*credentials_);
    }
}

} // namespace quorble
