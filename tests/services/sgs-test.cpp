/*
 * Checks the game network adapter on each store: the calls it makes, the ids it uses, the values
 * that unlock achievements and what a second run remembers. The tests drive a rig's adapter and
 * read the local client's call log, which is emptied each time it is taken. Fresh folders keep the
 * runs apart, except where one test reuses its folder to act out a restart.
 */
#include "services/services-rig.h"

#include <set>

namespace quorble::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(Sgs, EachNetworkGetsItsOwnCalls) {
    // Each list follows the calls made below, one for one. Only Amazon opens the board that was
    // asked for, and it opens the arcade board when no id is given. The other two networks show
    // their leaderboards as a whole both times. The simulator makes no calls at all.
    const std::pair<const char*, Lines> cases[] = {
        {"iphone",
         {"gameNetwork.start gameCenter",
          "gameNetwork.setHighScore grp.org.example.quorblematch.leaderboard.arcade 1500",
          "gameNetwork.setHighScore board 20", "gameNetwork.unlockAchievement feat",
          "gameNetwork.showLeaderboards", "gameNetwork.showLeaderboards", "gameNetwork.showAchievements"}},
        {"amazon",
         {"gameNetwork.startWithFeatures leaderboards achievements cloudSync",
          "gameNetwork.submitScore match_leaderboard_arcade 1500", "gameNetwork.submitScore board 20",
          "gameNetwork.updateAchievement feat 100", "gameNetwork.showLeaderboard match_leaderboard_arcade",
          "gameNetwork.showLeaderboard board", "gameNetwork.showAchievements"}},
        {"android-phone",
         {"gameNetwork.start googlePlay", "gameNetwork.isConnected", "gameNetwork.signIn startedByPlayer",
          "gameNetwork.setHighScore Placeholder1000001 1500", "gameNetwork.setHighScore board 20",
          "gameNetwork.unlockAchievement feat", "gameNetwork.showLeaderboards",
          "gameNetwork.showLeaderboards", "gameNetwork.showAchievements"}},
        {"simulator", {}},
    };
    for (const auto& [device, calls] : cases) {
        // A sign-in remembered from an earlier run would make Android's sign-in silent, so each
        // device gets an empty folder.
        const TempFolder root;
        ServicesRig rig(root, {.device = device});
        rig.sgs.init();
        // Lets the sign-in that init may have begun finish before any score is sent.
        rig.settle();
        rig.sgs.submitScore(std::nullopt, 1500);
        rig.sgs.submitScore("board", 20);
        rig.sgs.unlockAchievement("feat");
        rig.sgs.showLeaderboard();
        rig.sgs.showLeaderboard("board");
        rig.sgs.showAchievements();
        EXPECT_EQ(rig.clients.takeCalls(), calls) << device;
    }
}

TEST(Sgs, EachSchemeHasItsOwnIdsInTheFormOfEachNetwork) {
    // Each expression must match the whole id, such as "match_leaderboard_arcade" for Amazon.
    const std::pair<const char*, const char*> forms[] = {{"iphone", "grp(\\.[a-z0-9]+)+"},
                                                         {"amazon", "[a-z]+(_[a-z0-9]+)+"},
                                                         {"android-phone", "[A-Za-z0-9]{18}"}};
    const TempFolder root;
    std::set<std::string> ids;
    for (const EngineType scheme : {EngineType::swap, EngineType::slider}) {
        for (const auto& [device, form] : forms) {
            ServicesRig rig(root, {.device = device, .scheme = scheme});
            const Sgs& sgs = rig.sgs;
            rig.sgs.init();
            for (const auto& id :
                 {sgs.LEADERBOARD_ID_ARCADE, sgs.LEADERBOARD_ID_SCORE, sgs.LEADERBOARD_ID_ZEN,
                  sgs.ACHIEVEMENT_ID_ARCADE_1, sgs.ACHIEVEMENT_ID_ARCADE_2, sgs.ACHIEVEMENT_ID_ARCADE_3,
                  sgs.ACHIEVEMENT_ID_SCORE_PANIC, sgs.ACHIEVEMENT_ID_ZEN}) {
                EXPECT_THAT(id, MatchesRegex(form));
                ids.insert(id);
            }
        }
    }
    // Two schemes, three networks and eight ids make 48. The set drops duplicates, so an id used
    // twice would lower the count.
    EXPECT_EQ(ids.size(), 48U);
}

TEST(Sgs, AchievementsUnlockEachTimeTheirRuleHolds) {
    struct Case {
        // A pointer to the method to call, so that one table can cover all three reports.
        void (Sgs::*report)(int);
        int value;
        std::string unlocked;
    };
    // The arcade rule matches exact phases: 2, 3 and 4 each unlock their own achievement, while 1
    // and 5 unlock none. The other two are thresholds, so 49 gives nothing but 50 and 51 both
    // unlock, and likewise from 36000 on.
    const Case cases[] = {
        {&Sgs::reportPlayedArcadePhase, 1, ""},
        {&Sgs::reportPlayedArcadePhase, 2, "arcade1"},
        {&Sgs::reportPlayedArcadePhase, 3, "arcade2"},
        {&Sgs::reportPlayedArcadePhase, 4, "arcade3"},
        {&Sgs::reportPlayedArcadePhase, 5, ""},
        {&Sgs::reportPlayedScorePanic, 49, ""},
        {&Sgs::reportPlayedScorePanic, 50, "scorepanic"},
        {&Sgs::reportPlayedScorePanic, 51, "scorepanic"},
        {&Sgs::reportPlayedZen, 35999, ""},
        {&Sgs::reportPlayedZen, 36000, "zen"},
        {&Sgs::reportPlayedZen, 36300, "zen"},
    };
    const TempFolder root;
    // One rig serves all cases, so the second unlock of the same achievement shows that the
    // adapter does not hold back repeats.
    ServicesRig rig(root, {.device = "amazon"});
    rig.start();
    for (const auto& [report, value, unlocked] : cases) {
        (rig.sgs.*report)(value);
        // Built for every case but compared only when an achievement is named. The case of phase 2
        // expects "gameNetwork.updateAchievement match_achievement_arcade1 100".
        const Lines unlock = {"gameNetwork.updateAchievement match_achievement_" + unlocked + " 100"};
        EXPECT_EQ(rig.clients.takeCalls(), unlocked.empty() ? Lines() : unlock) << value;
    }
}

TEST(Sgs, AfterARestartThePlayerIsSignedInSilentlyAndFindsTheScores) {
    const TempFolder root;
    {
        ServicesRig first(root, {});
        first.start();
        // Sent in the reverse of the order in which the sheet lists the boards, so the listing
        // cannot simply follow the submissions.
        first.sgs.submitScore(first.sgs.LEADERBOARD_ID_ZEN, 1234567);
        first.sgs.submitScore(first.sgs.LEADERBOARD_ID_SCORE, 900);
        first.sgs.submitScore(first.sgs.LEADERBOARD_ID_ARCADE, 1500);
    }
    ServicesRig second(root, {});
    // The other services add their own calls while starting, so only the presence of the silent
    // sign-in is checked.
    EXPECT_THAT(second.start(), testing::Contains("gameNetwork.signIn silent"));
    second.sgs.showLeaderboard();
    EXPECT_THAT(second.views.sheet,
                ElementsAre("Leaderboards", "Arcade = 1,500", "Score Panic = 900", "Zen = 1,234,567"));
}

} // namespace
} // namespace quorble::test
