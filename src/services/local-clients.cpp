/*
 * Builds the local clients from the build settings and connects them. The game network is given
 * its leaderboards and achievements, the ad network its list of games, and all clients share one
 * call log. The game network also holds a callback that starts the cloud's sync, so cloud syncing
 * begins when that client asks for it.
 */
#include "services/local-clients.h"

#include "common/utils.h"

#include <initializer_list>
#include <utility>

namespace quorble {

namespace {

// The ids come from the same settings keys that Sgs reads, such as
// gameNetwork.amazon.leaderboardZen, so a name has to be changed in both places.
std::vector<platform::NetworkListing> listingsOf(const BuildSettings& settings,
                                                 std::initializer_list<std::string> names) {
    std::vector<platform::NetworkListing> listings;
    for (const std::string& name : names) {
        listings.push_back({.title = settings.text("gameNetwork.titles." + name),
                            .ids = {settings.text("gameNetwork.gameCenter." + name),
                                    settings.text("gameNetwork.amazon." + name),
                                    settings.text("gameNetwork.googlePlay." + name)}});
    }
    return listings;
}

platform::NetworkRegistration registrationOf(const BuildSettings& settings) {
    return {
        .leaderboards = listingsOf(settings, {"leaderboardArcade", "leaderboardScore", "leaderboardZen"}),
        .achievements =
            listingsOf(settings, {"achievementArcade1", "achievementArcade2", "achievementArcade3",
                                  "achievementScorePanic", "achievementZen"}),
        .formatScore = [](long long score) { return utils::commaVvalue(score); },
    };
}

// Entries are numbered from 0, and the list ends at the first number without a name: with names at
// 0, 1 and 3 the result is two games. A missing description becomes an empty text.
std::vector<platform::SheetRow> moreGamesOf(const BuildSettings& settings) {
    std::vector<platform::SheetRow> games;
    for (;;) {
        const std::string entry = "ads.moreGames." + std::to_string(games.size());
        const auto name = settings.find(entry + ".name");
        if (!name) {
            return games;
        }
        games.push_back({*name, settings.find(entry + ".description").value_or("")});
    }
}

} // namespace

// Members are built in the order of their declaration, so the call log exists before the clients
// that refer to it, and the cloud before the callback that starts it. That callback captures
// `this`, so the object must stay at its address.
LocalClients::LocalClients(Scheduler& scheduler, platform::NativeViews& views, Console& console,
                           platform::JsonStore& documents, std::filesystem::path cloudFolder,
                           const BuildSettings& settings)
    : documents_(documents),
      cloud_(scheduler, console, documents, std::move(cloudFolder), calls_),
      gameNetwork_(scheduler, views, documents, calls_, registrationOf(settings),
                   [this] { cloud_.startSync(); }),
      analytics_(documents, calls_),
      ads_(views, calls_, moreGamesOf(settings)),
      social_(scheduler, documents, calls_) {}

void LocalClients::onSystemEvent(platform::SystemEvent event) {
    if (event == platform::SystemEvent::resume) {
        cloud_.refresh();
    }
}

void LocalClients::flush() {
    documents_.flush();
    cloud_.flush();
}

} // namespace quorble
