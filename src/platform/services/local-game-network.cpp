/*
 * Plays a game network for one player, with the scores, the achievement progress and the sign-in
 * kept in one file. Either start call sets the features, which are all off before it, and reads
 * the file into memory. Posts must then pass the checks for the feature and the registered id, and
 * are saved only when they improve something. The views read from memory, join the ids of a
 * listing into one list of scores or one percentage, and show the rows as a sheet.
 */
#include "platform/services/local-game-network.h"

#include "platform/services/records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

constexpr int COMPLETE_PERCENT = 100;
constexpr std::size_t PLACES_IN_OVERVIEW = 3;
// Needs a text for each place kept: if `SCORES_KEPT` grew alone, the new places would be null
// pointers.
constexpr std::array<const char*, LocalGameNetwork::SCORES_KEPT> PLACES = {"1st", "2nd", "3rd", "4th", "5th"};
constexpr const char* NO_SCORES = "No scores yet";

const NetworkListing* findListing(const std::vector<NetworkListing>& listings, const std::string& id) {
    // Any id of a listing finds it. The pointer leads into `listings`, so that vector must outlive
    // it unchanged.
    const auto found = std::ranges::find_if(
        listings, [&](const NetworkListing& listing) { return std::ranges::count(listing.ids, id) > 0; });
    return found == listings.end() ? nullptr : &*found;
}

// Whether the score took a place. One that is listed already takes no second.
bool rank(std::vector<long long>& best, long long score) {
    // The list must already run from best to worst, since this is a binary search for the first
    // score that is not better. With 900, 700, 500, 300 and 100, a 600 goes in before the 500 and
    // pushes out the 100.
    const auto place = std::ranges::lower_bound(best, score, std::greater());
    if (place != best.end() && *place == score) {
        return false;
    }
    best.insert(place, score);
    best.resize(std::min(best.size(), LocalGameNetwork::SCORES_KEPT));
    // A score that was cut off again is below the last one left: 50 after 900, 700, 500, 300 and
    // 100 goes in sixth, is dropped and fails against 100.
    return score >= best.back();
}

} // namespace

LocalGameNetwork::LocalGameNetwork(Scheduler& scheduler, NativeViews& views, JsonStore& store, CallLog& calls,
                                   NetworkRegistration registration, Callback startCloudSync)
    : scheduler_(scheduler),
      views_(views),
      store_(store),
      calls_(calls),
      registration_(std::move(registration)),
      startCloudSync_(std::move(startCloudSync)) {}

void LocalGameNetwork::start(GameNetwork network, const Lifetime& owner, Callback onStarted) {
    calls_.add({"gameNetwork.start", network == GameNetwork::gameCenter ? "gameCenter" : "googlePlay"});
    // Cloud sync stays off here; only `startWithFeatures` can switch it on.
    features_ = {.leaderboards = true, .achievements = true};
    load();
    if (onStarted) {
        scheduler_.startTimer(owner, 0, std::move(onStarted));
    }
}

void LocalGameNetwork::startWithFeatures(NetworkFeatures features) {
    calls_.add({"gameNetwork.startWithFeatures", features.leaderboards ? "leaderboards" : "",
                features.achievements ? "achievements" : "", features.cloudSync ? "cloudSync" : ""});
    features_ = features;
    load();
    // Called directly and not by a timer, so the callback has run before this call returns.
    if (features.cloudSync && startCloudSync_) {
        startCloudSync_();
    }
}

bool LocalGameNetwork::isConnected() {
    calls_.add({"gameNetwork.isConnected"});
    return isSignedIn_;
}

void LocalGameNetwork::signIn(SignIn kind) {
    calls_.add({"gameNetwork.signIn", kind == SignIn::silent ? "silent" : "startedByPlayer"});
    // A silent sign-in changes nothing; a sign-in from an earlier run comes back through `load`
    // instead.
    if (hasStarted_ && !isSignedIn_ && kind == SignIn::startedByPlayer) {
        isSignedIn_ = true;
        save();
    }
}

void LocalGameNetwork::setHighScore(const std::string& leaderboardId, long long value) {
    calls_.add({"gameNetwork.setHighScore", leaderboardId, std::to_string(value)});
    postScore(leaderboardId, value);
}

void LocalGameNetwork::submitScore(const std::string& leaderboardId, long long score) {
    calls_.add({"gameNetwork.submitScore", leaderboardId, std::to_string(score)});
    postScore(leaderboardId, score);
}

void LocalGameNetwork::unlockAchievement(const std::string& achievementId) {
    calls_.add({"gameNetwork.unlockAchievement", achievementId});
    postProgress(achievementId, COMPLETE_PERCENT);
}

void LocalGameNetwork::updateAchievement(const std::string& achievementId, int percent) {
    calls_.add({"gameNetwork.updateAchievement", achievementId, std::to_string(percent)});
    // 130 becomes 100, and -5 becomes 0, which `postProgress` never saves, as no stored percentage
    // is below 0.
    postProgress(achievementId, std::clamp(percent, 0, COMPLETE_PERCENT));
}

void LocalGameNetwork::showLeaderboards() {
    calls_.add({"gameNetwork.showLeaderboards"});
    if (!features_.leaderboards) {
        return;
    }
    std::vector<SheetRow> rows;
    for (const NetworkListing& leaderboard : registration_.leaderboards) {
        const auto best = scoresOf(leaderboard);
        // Scores of 900, 700, 500 and 300 give three rows, named by the title alone, then by the
        // title with "2nd" and "3rd". A leaderboard without scores gives none.
        for (std::size_t place = 0; place < std::min(best.size(), PLACES_IN_OVERVIEW); ++place) {
            rows.push_back({place == 0 ? leaderboard.title : leaderboard.title + ", " + PLACES[place],
                            registration_.formatScore(best[place])});
        }
    }
    views_.showSheet("Leaderboards", std::move(rows), NO_SCORES);
}

void LocalGameNetwork::showLeaderboard(const std::string& leaderboardId) {
    calls_.add({"gameNetwork.showLeaderboard", leaderboardId});
    const NetworkListing* leaderboard = findListing(registration_.leaderboards, leaderboardId);
    if (!features_.leaderboards || !leaderboard) {
        return;
    }
    std::vector<SheetRow> rows;
    for (const long long score : scoresOf(*leaderboard)) {
        // The size is read before the row is added, so it is the index of this place. `scoresOf`
        // returns at most `SCORES_KEPT` scores, which keeps it inside `PLACES`.
        rows.push_back({PLACES[rows.size()], registration_.formatScore(score)});
    }
    views_.showSheet(leaderboard->title, std::move(rows), NO_SCORES);
}

void LocalGameNetwork::showAchievements() {
    calls_.add({"gameNetwork.showAchievements"});
    if (!features_.achievements) {
        return;
    }
    std::vector<SheetRow> rows;
    for (const NetworkListing& achievement : registration_.achievements) {
        // Progress of 0 counts as none and gets no row.
        if (const int percent = progressOf(achievement); percent > 0) {
            rows.push_back({achievement.title,
                            percent == COMPLETE_PERCENT ? "Unlocked" : std::to_string(percent) + "%"});
        }
    }
    views_.showSheet("Achievements", std::move(rows), "No achievements yet");
}

void LocalGameNetwork::postScore(const std::string& leaderboardId, long long score) {
    // The order matters: `scores_[leaderboardId]` can create a list and `rank` changes it, so both
    // must come after the checks. The feature flag also holds back scores that come before the
    // start.
    if (features_.leaderboards && findListing(registration_.leaderboards, leaderboardId) &&
        rank(scores_[leaderboardId], score)) {
        save();
    }
}

void LocalGameNetwork::postProgress(const std::string& achievementId, int percent) {
    // Progress only grows: with 40 stored, 25 is ignored and 60 is saved. An id without progress
    // starts from 0.
    if (features_.achievements && findListing(registration_.achievements, achievementId) &&
        percent > progress_[achievementId]) {
        progress_[achievementId] = percent;
        save();
    }
}

// The one player is the same on every network, so the views take all of a listing's ids together.
std::vector<long long> LocalGameNetwork::scoresOf(const NetworkListing& leaderboard) const {
    std::vector<long long> best;
    for (const std::string& id : leaderboard.ids) {
        if (const auto found = scores_.find(id); found != scores_.end()) {
            // Ranking the scores again merges the lists, and a score that two ids share counts
            // once: 900 and 500 with 900 and 700 give 900, 700 and 500.
            std::ranges::for_each(found->second, [&](long long score) { rank(best, score); });
        }
    }
    return best;
}

int LocalGameNetwork::progressOf(const NetworkListing& achievement) const {
    int percent = 0;
    for (const std::string& id : achievement.ids) {
        if (const auto found = progress_.find(id); found != progress_.end()) {
            // The ids stand for the same achievement, so the highest counts and nothing is added
            // up: 30 and 80 give 80.
            percent = std::max(percent, found->second);
        }
    }
    return percent;
}

void LocalGameNetwork::load() {
    hasStarted_ = true;
    const Json record = store_.load(FILE_NAME).value_or(Json::object());
    isSignedIn_ = memberOr(record, "signedIn", false);

    const Json leaderboards = memberOr(record, "leaderboards", Json::object());
    for (const auto& [id, scores] : leaderboards.items()) {
        for (const Json& score : scores) {
            if (score.is_number_integer()) {
                // Ranking each score restores the order, the limit and the absence of doubles that
                // later calls of `rank` rely on, whatever order the file has.
                rank(scores_[id], score.get<long long>());
            }
        }
    }
    const Json achievements = memberOr(record, "achievements", Json::object());
    for (const auto& [id, percent] : achievements.items()) {
        if (percent.is_number_integer()) {
            // Keeps the range from 0 to 100, since `showAchievements` takes exactly 100 for
            // unlocked.
            progress_[id] = std::clamp(percent.get<int>(), 0, COMPLETE_PERCENT);
        }
    }
}

void LocalGameNetwork::save() {
    // Replaces the whole record, so it must not run before `load`: the empty maps would wipe out
    // what is stored. The callers see to that through `hasStarted_` and the feature flags.
    store_.save(FILE_NAME,
                {{"signedIn", isSignedIn_}, {"leaderboards", scores_}, {"achievements", progress_}});
}

} // namespace platform
