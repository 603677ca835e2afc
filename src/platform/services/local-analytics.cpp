/*
 * Logs each analytics call and, when asked to, archives events in a file. `start` reads the
 * earlier archive into memory, `setOptions` decides whether archiving is on, and `logEvent` adds
 * to the list in memory and writes it back.
 */
#include "platform/services/local-analytics.h"

#include "platform/services/records.h"

#include <nlohmann/json.hpp>

namespace platform {

LocalAnalytics::LocalAnalytics(JsonStore& store, CallLog& calls) : store_(store), calls_(calls) {}

// Defined where `Json` is a complete type, which the `unique_ptr` needs to delete it.
LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::enableDebugMode() {
    calls_.add({"analytics.enableDebugMode"});
}

void LocalAnalytics::disableSendingFromSimulator() {
    calls_.add({"analytics.disableSendingFromSimulator"});
}

void LocalAnalytics::setOptions(AnalyticsOptions options) {
    // An option that is off gives an empty word, which the log skips.
    calls_.add({"analytics.setOptions", options.sendWhileRoaming ? "sendWhileRoaming" : "",
                options.archiveEvents ? "archiveEvents" : "",
                options.reportUnhandledErrors ? "reportUnhandledErrors" : ""});
    options_ = options;
}

void LocalAnalytics::start(const std::string& gameKey, const std::string& /*secretKey*/,
                           const std::string& buildName) {
    calls_.add({"analytics.start", gameKey, buildName});
    buildName_ = buildName;
    const Json archive = store_.load(FILE_NAME).value_or(Json::object());
    events_ = std::make_unique<Json>(memberOr(archive, "events", Json::array()));
}

void LocalAnalytics::logEvent(std::string_view category, const EventFields& fields) {
    std::string values;
    // The map yields its fields sorted by name, so level 3 and coins 20 are logged as "20 3".
    for (const auto& [name, value] : fields) {
        values.append(values.empty() ? "" : " ").append(value);
    }
    calls_.add({"analytics.logEvent", category, values});

    // Before `start`, or with archiving off as it is by default, an event leaves only its log
    // line.
    if (events_ && options_.archiveEvents) {
        appendBounded(*events_, {{"category", category}, {"data", fields}, {"build", buildName_}},
                      EVENTS_KEPT);
        store_.save(FILE_NAME, {{"events", *events_}});
    }
}

} // namespace platform
