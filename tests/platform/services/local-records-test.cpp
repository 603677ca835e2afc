/*
 * Checks what the local analytics and social network leave in their JSON documents, and how many
 * calls a CallLog holds. Both services get the rig's documents and a log, and the tests read the
 * files back through those same documents. Social events arrive through the scheduler, so the rig
 * has to settle before they can be compared.
 */
#include "platform/services/client-rig.h"
#include "platform/services/local-analytics.h"
#include "platform/services/local-social-network.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace platform::test {
namespace {

using quorble::test::TempFolder;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(CallLog, KeepsOnlyTheLatestCalls) {
    CallLog calls;
    // The loop includes MAX_CALLS and so adds one call too many: "call 0" drops out and "call 1"
    // becomes the oldest.
    for (std::size_t i = 0; i <= CallLog::MAX_CALLS; ++i) {
        calls.add({"call", "", std::to_string(i)});
    }
    const auto taken = calls.take();
    ASSERT_EQ(taken.size(), CallLog::MAX_CALLS);
    EXPECT_EQ(taken.front(), "call 1");
    EXPECT_THAT(calls.take(), IsEmpty());
}

TEST(LocalAnalytics, ArchivesTheLatestEventsOfAllRuns) {
    const TempFolder folder;
    folder.write(LocalAnalytics::FILE_NAME, R"({"events":"damaged"})");
    ClientRig rig(folder.path());
    CallLog calls;
    // Each use is one run with its own LocalAnalytics, which is gone before the next run begins.
    const auto launchAndLog = [&](std::size_t first, std::size_t last) {
        LocalAnalytics analytics(rig.documents, calls);
        analytics.setOptions({.archiveEvents = true});
        // Logged before start, so it must not be archived. In the second run it would push out one
        // more event, and the oldest id would be 2 instead of 1.
        analytics.logEvent("design", {{"id", "too early"}});
        analytics.start("game", "secret", "1.0");
        for (std::size_t i = first; i <= last; ++i) {
            analytics.logEvent("design", {{"id", std::to_string(i)}});
        }
    };
    launchAndLog(0, LocalAnalytics::EVENTS_KEPT - 1);
    // A single event over the limit, which removes id 0 from the archive of the first run.
    launchAndLog(LocalAnalytics::EVENTS_KEPT, LocalAnalytics::EVENTS_KEPT);

    const Json events = rig.documents.load(LocalAnalytics::FILE_NAME).value().at("events");
    ASSERT_EQ(events.size(), LocalAnalytics::EVENTS_KEPT);
    EXPECT_EQ(events.front(), Json::parse(R"({"category":"design","data":{"id":"1"},"build":"1.0"})"));
}

TEST(LocalSocialNetwork, RecordsPostsOnlyWhileLoggedIn) {
    const TempFolder folder;
    // Both values have the wrong type. They have to count as logged out and as no posts, or the
    // first request would be kept.
    folder.write(LocalSocialNetwork::FILE_NAME, R"({"loggedIn":"damaged","posts":3})");
    ClientRig rig(folder.path());
    CallLog calls;
    LocalSocialNetwork social(rig.scheduler, rig.documents, calls);
    std::vector<SocialEvent> events;
    const auto listener = [&](SocialEvent event) { events.push_back(event); };

    social.setLoginOutcome(LoginOutcome::cancellation);
    social.login("app", {}, rig.lifetime, listener);
    social.request("feed", "POST", {{"message", "refused"}});
    // The first login has not been reported yet, but it keeps the outcome that was set when it was
    // called.
    social.setLoginOutcome(LoginOutcome::success);
    social.login("app", {}, rig.lifetime, listener);
    social.request("feed", "POST", {{"message", "kept"}});
    social.logout();
    social.showDialog("feed", {{"message", "refused"}});
    EXPECT_THAT(events, IsEmpty());
    rig.settle();

    using enum SocialEvent;
    // Refused requests and dialogs report their end like accepted ones, so the stored posts are
    // what tells them apart.
    EXPECT_THAT(events, ElementsAre(loginCancelled, requestFinished, loggedIn, requestFinished, loggedOut,
                                    dialogClosed));
    EXPECT_EQ(rig.documents.load(LocalSocialNetwork::FILE_NAME).value().at("posts"),
              Json::parse(R"([{"target":"feed","params":{"message":"kept"}}])"));

    events.clear();
    social.logout();
    // Renewing the lifetime before the rig settles keeps the second logout from reaching the
    // listener.
    rig.lifetime.renew();
    rig.settle();
    EXPECT_THAT(events, IsEmpty());
}

} // namespace
} // namespace platform::test
