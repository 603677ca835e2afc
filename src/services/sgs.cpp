/*
 * Turns the game's scores and progress into calls to the game network of the device. `init` starts
 * that network's client and loads its ids from the build settings, and the other methods pass
 * those ids on. Each call chooses its form by platform, with the Amazon store tested before the
 * general case. The report methods hold the rules for the achievements and end in
 * `unlockAchievement`.
 */
#include "services/sgs.h"

namespace quorble {

namespace {

constexpr int SCORE_PANIC_ACHIEVEMENT_LEVEL = 50;
// Ten hours of play: 10 * 60 * 60 seconds.
constexpr int ZEN_ACHIEVEMENT_SECONDS = 36000;
constexpr int UNLOCKED_PERCENT = 100;

} // namespace

Sgs::Sgs(const DeviceConfig& device, const BuildSettings& settings, platform::GameNetworkClient& client)
    : device_(device), settings_(settings), client_(client) {}

void Sgs::init() {
    // These ids stay in place on a device that matches none of the branches below; the Amazon and
    // Google Play branches overwrite them.
    useIdsOf("gameCenter");
    if (device_.isiOS()) {
        client_.start(platform::GameNetwork::gameCenter, lifetime_, {});
    } else if (device_.isAmazonStore()) {
        // The Amazon test comes before the Android one, so a device for which both hold gets the
        // Amazon client and ids.
        client_.startWithFeatures({.leaderboards = true, .achievements = true, .cloudSync = true});
        useIdsOf("amazon");
    } else if (device_.isAndroid()) {
        client_.start(platform::GameNetwork::googlePlay, lifetime_, [this] { signInToGooglePlay(); });
        useIdsOf("googlePlay");
    }
    // This is a copy and does not follow later changes, so it is taken last, when the ids of the
    // right network are in place.
    LEADERBOARD_ID = LEADERBOARD_ID_ARCADE;
}

void Sgs::showLeaderboard(const std::optional<std::string>& id) {
    if (device_.isAmazonStore()) {
        client_.showLeaderboard(id.value_or(LEADERBOARD_ID));
    } else if (hasPlatformNetwork()) {
        client_.showLeaderboards();
    }
}

void Sgs::showAchievements() {
    if (device_.isAmazonStore() || hasPlatformNetwork()) {
        client_.showAchievements();
    }
}

// Without an id the score goes to `LEADERBOARD_ID`, which is the arcade leaderboard after `init`.
// Before `init` that id is empty.
void Sgs::submitScore(const std::optional<std::string>& id, long long score) {
    if (device_.isAmazonStore()) {
        client_.submitScore(id.value_or(LEADERBOARD_ID), score);
    } else if (hasPlatformNetwork()) {
        client_.setHighScore(id.value_or(LEADERBOARD_ID), score);
    }
}

void Sgs::unlockAchievement(const std::string& id) {
    if (device_.isAmazonStore()) {
        // Amazon's call takes progress in percent, so unlocking means reporting all of it at once.
        client_.updateAchievement(id, UNLOCKED_PERCENT);
    } else if (hasPlatformNetwork()) {
        client_.unlockAchievement(id);
    }
}

// Only the exact phases 2, 3 and 4 count. A jump from 1 to 3 unlocks the second achievement but
// not the first, and phase 5 unlocks nothing.
void Sgs::reportPlayedArcadePhase(int phase) {
    if (phase == 2) {
        unlockAchievement(ACHIEVEMENT_ID_ARCADE_1);
    } else if (phase == 3) {
        unlockAchievement(ACHIEVEMENT_ID_ARCADE_2);
    } else if (phase == 4) {
        unlockAchievement(ACHIEVEMENT_ID_ARCADE_3);
    }
}

void Sgs::reportPlayedScorePanic(int level) {
    if (level >= SCORE_PANIC_ACHIEVEMENT_LEVEL) {
        unlockAchievement(ACHIEVEMENT_ID_SCORE_PANIC);
    }
}

void Sgs::reportPlayedZen(int seconds) {
    if (seconds >= ZEN_ACHIEVEMENT_SECONDS) {
        unlockAchievement(ACHIEVEMENT_ID_ZEN);
    }
}

// Replaces all eight ids together, from keys such as gameNetwork.googlePlay.achievementZen.
// `LEADERBOARD_ID` is left alone, so it has to be set again afterwards.
void Sgs::useIdsOf(const std::string& network) {
    const auto id = [&](const char* name) { return settings_.text("gameNetwork." + network + "." + name); };
    LEADERBOARD_ID_ARCADE = id("leaderboardArcade");
    LEADERBOARD_ID_SCORE = id("leaderboardScore");
    LEADERBOARD_ID_ZEN = id("leaderboardZen");
    ACHIEVEMENT_ID_ARCADE_1 = id("achievementArcade1");
    ACHIEVEMENT_ID_ARCADE_2 = id("achievementArcade2");
    ACHIEVEMENT_ID_ARCADE_3 = id("achievementArcade3");
    ACHIEVEMENT_ID_SCORE_PANIC = id("achievementScorePanic");
    ACHIEVEMENT_ID_ZEN = id("achievementZen");
}

void Sgs::signInToGooglePlay() {
    client_.signIn(client_.isConnected() ? platform::SignIn::silent : platform::SignIn::startedByPlayer);
}

} // namespace quorble
