/*
 * Stands in for an ad network by logging each call and showing a fixed list of games as a sheet,
 * once `start` has been called.
 */
#include "platform/services/local-ad-network.h"

#include <utility>

namespace platform {

LocalAdNetwork::LocalAdNetwork(NativeViews& views, CallLog& calls, std::vector<SheetRow> moreGames)
    : views_(views), calls_(calls), moreGames_(std::move(moreGames)) {}

void LocalAdNetwork::start(const AdCredentials& credentials) {
    // The signature is a secret and stays out of the log.
    calls_.add({"ads.start", credentials.appId});
    hasStarted_ = true;
}

void LocalAdNetwork::startSession(const AdCredentials& credentials) {
    // Does not count as a start: a session alone leaves `showMoreApps` with only its log line.
    calls_.add({"ads.startSession", credentials.appId});
}

void LocalAdNetwork::enableAutoCache() {
    calls_.add({"ads.enableAutoCache"});
}

void LocalAdNetwork::cacheMoreApps() {
    calls_.add({"ads.cacheMoreApps"});
}

void LocalAdNetwork::showMoreApps() {
    calls_.add({"ads.showMoreApps"});
    if (hasStarted_) {
        views_.showSheet("More Games", moreGames_, "No more games yet");
    }
}

} // namespace platform
