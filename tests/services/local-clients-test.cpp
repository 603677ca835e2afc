/*
 * Checks rules that hold for the local clients as a group: they stay silent on the desktop, keep
 * secrets out of all output, leave no timer behind and go on working when nothing can be written.
 * One helper drives a rig through its adapters and returns the calls, and each test then looks at
 * the calls, the sheet, the printed text or the files.
 */
#include "services/services-rig.h"

namespace quorble::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Gives the calls made.
Lines useEveryService(ServicesRig& rig) {
    Lines calls = rig.start();
    rig.analytics.logEvent("design", {.event_id = "Clicked:play"});
    // Without an id the score goes to the arcade board, where a later test finds it as "1st =
    // 100".
    rig.sgs.submitScore(std::nullopt, 100);
    rig.sgs.reportPlayedArcadePhase(2);
    rig.sgs.showLeaderboard();
    rig.sgs.showAchievements();
    rig.ads.showMoreApps();
    rig.ads.onSystemEvent(platform::SystemEvent::resume);
    rig.clients.onSystemEvent(platform::SystemEvent::resume);
    // The text "the board" is a marker that a later test searches for in the calls.
    rig.cloud.saveGame(GAME_MODE_ARCADE, {{"boardData", "the board"}});
    rig.cloud.loadGame(GAME_MODE_ARCADE);
    rig.facebook.login(rig.lifetime, {}, {});
    rig.facebook.publish({});
    rig.facebook.publishDialog({});
    rig.facebook.logout();
    // Pending answers, such as that of the log-in, must arrive before the log is taken.
    rig.settle();
    rig.clients.flush();
    std::ranges::copy(rig.clients.takeCalls(), std::back_inserter(calls));
    return calls;
}

// Joins whatever was written at any depth, the shared cloud included, so that one search covers
// it. An entry that gives no content adds nothing.
std::string everythingIn(const TempFolder& root) {
    std::string text;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root.path())) {
        text += platform::readFile(file.path()).value_or("");
    }
    return text;
}

TEST(LocalClients, OnTheDesktopNothingIsCalledShownOrWritten) {
    const TempFolder root;
    ServicesRig rig(root, {.device = "desktop"});
    EXPECT_THAT(useEveryService(rig), IsEmpty());
    EXPECT_THAT(rig.views.sheet, IsEmpty());
    // Fails even for an empty folder below the root.
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(LocalClients, NoSecretLeavesThemAndNoTimerStays) {
    const std::pair<const char*, std::string> stores[] = {
        {"iphone", "iOS"}, {"android-phone", "android"}, {"amazon", "amazon"}};
    for (const auto& [device, store] : stores) {
        const TempFolder root;
        ServicesRig rig(root, {.device = device});
        const std::string calls = Json(useEveryService(rig)).dump();
        const std::string output = calls + rig.printed.str() + everythingIn(root);
        EXPECT_THAT(output, Not(HasSubstr(rig.settings.text("analytics." + store + "SecretKey"))));
        EXPECT_THAT(output, Not(HasSubstr(rig.settings.text("ads." + store + "AppSignature"))));
        // Only the calls are searched, since the files are where a saved board belongs.
        EXPECT_THAT(calls, Not(HasSubstr("the board")));
        EXPECT_EQ(rig.scheduler.liveTimers(), 0);
    }
}

TEST(LocalClients, TheyServeTheRunWhenNothingCanBeWritten) {
    const TempFolder root;
    // Plain files take the names of the documents and cloud folders, so nothing can be stored
    // below either.
    root.write("documents", "a file in the folder's place");
    root.write("cloud", "another");
    ServicesRig rig(root, {.device = "amazon"});
    useEveryService(rig);
    rig.sgs.showLeaderboard();
    EXPECT_THAT(rig.views.sheet, testing::ElementsAre("Arcade", "1st = 100"));
    EXPECT_TRUE(rig.cloud.loadGame(GAME_MODE_ARCADE).has_value());
}

} // namespace
} // namespace quorble::test
