#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

struct AnalyticsOptions {
    bool sendWhileRoaming = true;
    // Keeps the events that cannot be sent, for later.
    bool archiveEvents = false;
    bool reportUnhandledErrors = false;
};

using EventFields = std::map<std::string, std::string>;

// Collects named events. It is configured first and then started; no call reports a failure.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void enableDebugMode() = 0;
    virtual void disableSendingFromSimulator() = 0;
    virtual void setOptions(AnalyticsOptions options) = 0;
    virtual void start(const std::string& gameKey, const std::string& secretKey,
                       const std::string& buildName) = 0;
    virtual void logEvent(std::string_view category, const EventFields& fields) = 0;
};

} // namespace platform
