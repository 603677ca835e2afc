#pragma once

#include "platform/lifetime.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct CloudEntry {
    std::string localValue;
    // Differs from the local value only in a conflict.
    std::string cloudValue;
    bool inConflict = false;
};

enum class SyncEvent { firstSync, newCloudData, uploadFinished, diskWriteFinished, throttled };
using SyncListener = std::function<void(SyncEvent)>;

// Texts under keys, copied between the player's devices once the game network has switched the sync on.
// Until then the device's own copy serves alone. No call reports a failure.
class CloudClient {
public:
    virtual ~CloudClient() = default;

    // A conflict on the key lasts until it is marked as resolved.
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Nothing for a key under which nothing was ever stored.
    virtual std::optional<CloudEntry> entry(const std::string& key) = 0;
    // Lets the local value stand for both.
    virtual void markResolved(const std::string& key) = 0;
    // There is one listener. It is never called from inside another call of the client.
    virtual void setSyncListener(const Lifetime& owner, SyncListener listener) = 0;
};

} // namespace platform
