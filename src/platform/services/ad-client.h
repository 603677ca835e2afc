#pragma once

#include <string>

namespace platform {

struct AdCredentials {
    std::string appId;
    std::string appSignature;
};

// An ad network and its page of more games. No call reports a failure.
class AdClient {
public:
    virtual ~AdClient() = default;

    virtual void start(const AdCredentials& credentials) = 0;
    virtual void startSession(const AdCredentials& credentials) = 0;
    virtual void enableAutoCache() = 0;
    virtual void cacheMoreApps() = 0;
    virtual void showMoreApps() = 0;
};

} // namespace platform
