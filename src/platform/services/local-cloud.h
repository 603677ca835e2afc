#pragma once

#include "platform/console.h"
#include "platform/files.h"
#include "platform/services/call-log.h"
#include "platform/services/cloud-client.h"
#include "platform/services/event-queue.h"
#include "platform/services/replicated-value.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A cloud store whose cloud is a folder that installations can share. Each keeps its copy in its documents
// and mirrors it to a file of its own in that folder, so none can overwrite another's work. A change goes
// up at once; the others' files are read only by `startSync` and `refresh`.
class LocalCloud final : public CloudClient {
public:
    static constexpr const char* FILE_NAME = "cloud-copy.json";

    LocalCloud(Scheduler& scheduler, Console& console, JsonStore& documents,
               std::filesystem::path cloudFolder, CallLog& calls);

    void startSync();
    // Fetches what the other installations have changed, provided that the sync has started.
    void refresh();
    // Waits until every upload is in the cloud folder.
    void flush();

    void setString(const std::string& key, const std::string& value) override;
    std::optional<CloudEntry> entry(const std::string& key) override;
    void markResolved(const std::string& key) override;
    void setSyncListener(const Lifetime& owner, SyncListener listener) override;

private:
    void loadOnce();
    bool receive(const Json& copy);
    bool download();
    void store();

    Console& console_;
    JsonStore& documents_;
    std::filesystem::path cloudFolder_;
    CallLog& calls_;
    EventQueue<SyncEvent> events_;
    // Present once the sync has started.
    std::optional<JsonStore> cloud_;
    // Empty until the device's copy is loaded.
    std::string installation_;
    std::map<std::string, ReplicatedValue> values_;
};

} // namespace platform
