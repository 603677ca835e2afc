/*
 * Runs a LocalGameNetwork on documents in a temporary folder and judges it by the rows its views
 * show, or by the stored document. Each Launch is one run of the game, so two in turn on the same
 * folder show what outlasts a restart. Calls take effect once start has run, so a test starts its
 * launch before the calls that it expects to count.
 */
#include "platform/services/local-game-network.h"

#include "platform/services/client-rig.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace platform::test {
namespace {

using quorble::test::TempFolder;
using testing::ElementsAre;
using testing::IsEmpty;

NetworkRegistration registration() {
    return {.leaderboards = {{"Fast", {"fast", "fast2"}}, {"Slow", {"slow"}}},
            .achievements = {{"First", {"first"}}, {"Second", {"second"}}},
            .formatScore = [](long long score) { return std::to_string(score); }};
}

struct Launch : ClientRig {
    using ClientRig::ClientRig;

    void start() { network.start(GameNetwork::googlePlay, lifetime, {}); }

    CallLog calls;
    // Members are built in declaration order, so calls has to stand above the network that is
    // given it.
    LocalGameNetwork network{scheduler, views, documents, calls, registration(), {}};
};

TEST(LocalGameNetwork, KeepsTheBestScoresAndTheAchievementsOverARestart) {
    const TempFolder folder;
    {
        // The block ends the first launch before the second one opens the same folder.
        Launch first(folder.path());
        first.start();
        // Five thousand million does not fit in 32 bits, so the score has to stay wide through the
        // file as well.
        first.network.setHighScore("slow", 5'000'000'000);
        // Out of order, with 60 twice. Once 55 joins through the second id, the five best are 60,
        // 55, 50, 40 and 30, with 60 listed once.
        for (const int score : {30, 10, 60, 60, 20, 50, 40, 5}) {
            first.network.setHighScore("fast", score);
        }
        first.network.updateAchievement("first", 40);
        first.network.unlockAchievement("second");
        // Lower progress after the unlocking must not take it back.
        first.network.updateAchievement("second", 10);
    }
    Launch second(folder.path());
    second.start();
    second.network.submitScore("fast2", 55);

    second.network.showLeaderboards();
    EXPECT_THAT(second.views.sheet, ElementsAre("Leaderboards", "Fast = 60", "Fast, 2nd = 55",
                                                "Fast, 3rd = 50", "Slow = 5000000000"));
    second.network.showLeaderboard("fast");
    EXPECT_THAT(second.views.sheet,
                ElementsAre("Fast", "1st = 60", "2nd = 55", "3rd = 50", "4th = 40", "5th = 30"));
    second.network.showAchievements();
    EXPECT_THAT(second.views.sheet, ElementsAre("Achievements", "First = 40%", "Second = Unlocked"));
}

TEST(LocalGameNetwork, RefusesCallsBeforeItsStartAndUnknownIds) {
    const TempFolder folder;
    Launch run(folder.path());
    run.network.setHighScore("fast", 10);
    run.network.unlockAchievement("first");
    run.network.showLeaderboards();
    run.start();
    run.network.setHighScore("other", 10);
    run.network.unlockAchievement("other");
    run.network.showLeaderboard("other");
    EXPECT_THAT(run.views.sheet, IsEmpty());
    // No document at all shows that neither the early calls nor the unknown ids were stored.
    EXPECT_FALSE(run.documents.load(LocalGameNetwork::FILE_NAME).has_value());

    run.network.showLeaderboards();
    EXPECT_THAT(run.views.sheet, ElementsAre("Leaderboards", "No scores yet"));
    run.network.showAchievements();
    EXPECT_THAT(run.views.sheet, ElementsAre("Achievements", "No achievements yet"));
}

TEST(LocalGameNetwork, WorksOnFromADamagedFile) {
    // One text breaks off, one has the wrong type at each key, and one has lists with unusable
    // entries. None of "9", null or 1e300 may turn up beside the 7.
    for (const char* damaged :
         {"{\"leaderb", R"({"signedIn":3,"leaderboards":[1],"achievements":"x"})",
          R"({"leaderboards":{"fast":["9",null,1e300],"slow":"x"},"achievements":{"first":[]}})"}) {
        const TempFolder folder;
        folder.write(LocalGameNetwork::FILE_NAME, damaged);
        Launch run(folder.path());
        run.start();
        run.network.setHighScore("fast", 7);
        run.network.showLeaderboards();
        EXPECT_THAT(run.views.sheet, ElementsAre("Leaderboards", "Fast = 7")) << damaged;
    }
}

} // namespace
} // namespace platform::test
