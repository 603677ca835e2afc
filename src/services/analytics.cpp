/*
 * Chooses the key pair for the device at construction, starts the client with it in `init`, and
 * passes events on while keys exist. Without keys both `init` and `logEvent` do nothing.
 */
#include "services/analytics.h"

namespace quorble {

namespace {

constexpr const char* BUILD_NAME = "1.0";

} // namespace

Analytics::Analytics(const DeviceConfig& device, const BuildSettings& settings,
                     platform::AnalyticsClient& client)
    : device_(device), client_(client), keys_(keysFor(device, settings)) {}

void Analytics::init() {
    if (!keys_) {
        return;
    }
    // Of the other platforms only the simulator has keys.
    if (!device_.isAndroid() && !device_.isiOS()) {
        // Both are set before `start`, so the client starts with them in force.
        client_.enableDebugMode();
        client_.disableSendingFromSimulator();
    }
    client_.setOptions({.sendWhileRoaming = false, .archiveEvents = true, .reportUnhandledErrors = true});
    client_.start(keys_->gameKey, keys_->secretKey, BUILD_NAME);
}

void Analytics::logEvent(std::string_view category, const EventData& data) {
    // Only the keys are checked here, not whether `init` has run.
    if (keys_) {
        client_.logEvent(category, {{"event_id", data.event_id}});
    }
}

std::optional<Analytics::Keys> Analytics::keysFor(const DeviceConfig& device, const BuildSettings& settings) {
    const auto keysOf = [&](const std::string& store) {
        return Keys{.gameKey = settings.text("analytics." + store + "GameKey"),
                    .secretKey = settings.text("analytics." + store + "SecretKey")};
    };
    if (device.isAndroid()) {
        // Amazon devices count as Android here, so the store is asked for inside this branch.
        return keysOf(device.isAmazonStore() ? "amazon" : "android");
    }
    // The simulator shares the iOS keys, read from the same two settings.
    if (device.isiOS() || device.isSimulator()) {
        return keysOf("iOS");
    }
    return std::nullopt;
}

} // namespace quorble
