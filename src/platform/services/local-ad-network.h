#pragma once

#include "platform/native-views.h"
#include "platform/services/ad-client.h"
#include "platform/services/call-log.h"

#include <vector>

namespace platform {

// An ad network whose page of more games is a fixed list. It shows nothing before it has started.
class LocalAdNetwork final : public AdClient {
public:
    LocalAdNetwork(NativeViews& views, CallLog& calls, std::vector<SheetRow> moreGames);

    void start(const AdCredentials& credentials) override;
    void startSession(const AdCredentials& credentials) override;
    void enableAutoCache() override;
    void cacheMoreApps() override;
    void showMoreApps() override;

private:
    NativeViews& views_;
    CallLog& calls_;
    std::vector<SheetRow> moreGames_;
    bool hasStarted_ = false;
};

} // namespace platform
