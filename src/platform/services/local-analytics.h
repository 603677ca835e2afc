#pragma once

#include "platform/files.h"
#include "platform/services/analytics-client.h"
#include "platform/services/call-log.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// An analytics client that never reaches its service: it archives the latest events and sends nothing.
class LocalAnalytics final : public AnalyticsClient {
public:
    static constexpr const char* FILE_NAME = "analytics-archive.json";
    static constexpr std::size_t EVENTS_KEPT = 200;

    LocalAnalytics(JsonStore& store, CallLog& calls);
    ~LocalAnalytics() override;

    void enableDebugMode() override;
    void disableSendingFromSimulator() override;
    void setOptions(AnalyticsOptions options) override;
    void start(const std::string& gameKey, const std::string& secretKey,
               const std::string& buildName) override;
    void logEvent(std::string_view category, const EventFields& fields) override;

private:
    JsonStore& store_;
    CallLog& calls_;
    AnalyticsOptions options_;
    std::string buildName_;
    // Null until the client has started.
    std::unique_ptr<Json> events_;
};

} // namespace platform
