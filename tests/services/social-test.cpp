/*
 * Checks the Facebook adapter and the prompt that asks the player to rate, like, follow or share.
 * The rig adds a recording system and a prompt callback that stores the offered options and the
 * function that answers them, so a test can play the player's part. Log-in results arrive only
 * once the rig has settled, which is why settle comes before the checks on them. Tests that need a
 * restart open a second rig over the same folder.
 */
#include "services/app-rater.h"
#include "services/services-rig.h"

namespace quorble::test {
namespace {

using platform::LocalSocialNetwork;
using platform::LoginOutcome;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

struct RecordedSystem : platform::System {
    // Keeps the address instead of opening it, so a test can compare which page was chosen.
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void hideStatusBar() override {}

    Lines opened;
};

struct SocialRig : ServicesRig {
    using ServicesRig::ServicesRig;

    void setLoginOutcome(LoginOutcome outcome) {
        // The cast to a reference throws if the rig's client is of another type, so a wrong set-up
        // cannot go unnoticed.
        dynamic_cast<LocalSocialNetwork&>(clients.social()).setLoginOutcome(outcome);
    }
    // Loads the state from storage again instead of asking the live one, so a flag that was set
    // but not saved gives false. With nothing stored, the default state answers.
    bool isSaved(StateFlag flag) { return gameData.loadState().value_or(PlayerState()).flag(flag); }
    // Opens the prompt and gives what it offers.
    Lines show(std::optional<VEKList<RaterOption>> options = std::nullopt) {
        rater.show(std::move(options));
        // Takes the list and leaves it empty, as the prompt callback only appends and a second
        // prompt would otherwise repeat the first one's options.
        return std::exchange(offered, {});
    }
    void choose(int id) {
        // Opens the prompt first, because only that supplies the function called on the next line.
        // The list it returns is not needed here.
        show();
        onChoice(id, [this] { ++rebuilds; });
    }

    RecordedSystem system;
    App app{EngineType::swap, device, settings, system};
    VekTimer vektimer{scheduler};
    Lines offered;
    RaterChoice onChoice;
    int rebuilds = 0;
    // Comes last because it is built from the members above, and its callback writes to the list
    // and the choice declared before it.
    AppRater rater{app,
                   system,
                   state,
                   gameData,
                   facebook,
                   vektimer,
                   [this](const VEKList<RaterOption>& options, RaterChoice choice) {
                       // Records an option as its id and frame, such as "2 rate-app".
                       for (const RaterOption& option : options) {
                           offered.push_back(std::to_string(option.id) + " " + option.frame);
                       }
                       onChoice = std::move(choice);
                   }};
};

TEST(Facebook, APlayerIsLoggedInSilentlyAtEachStartUntilLoggingOut) {
    const TempFolder root;
    const std::string appId = BuildSettings(EngineType::swap).text("social.appId");
    const std::string install = "social.reportInstall " + appId;
    {
        SocialRig first(root, {});
        first.facebook.init();
        first.facebook.login(first.lifetime, {}, {});
        first.settle();
        // The first run has no earlier log-in to repeat, so the one log-in is the explicit
        // request, which names its permissions.
        EXPECT_THAT(first.clients.takeCalls(),
                    ElementsAre(install, "social.login " + appId + " email,publish_actions"));
    }
    {
        SocialRig second(root, {});
        second.facebook.init();
        second.settle();
        // No log-in was asked for in this run. It comes from init, and its call below carries no
        // permissions.
        EXPECT_TRUE(second.facebook.didLogin());
        second.facebook.publishDialog({});
        second.facebook.logout();
        second.settle();
        EXPECT_FALSE(second.facebook.didLogin());
        EXPECT_THAT(second.clients.takeCalls(),
                    ElementsAre(install, "social.login " + appId, "social.showDialog feed", "social.logout"));
    }
    SocialRig third(root, {});
    third.facebook.init();
    // The log-out was remembered across the restart, so only the install is reported.
    EXPECT_THAT(third.clients.takeCalls(), ElementsAre(install));
}

TEST(Facebook, EachOutcomeCallsItsCallbackOnce) {
    const std::pair<LoginOutcome, std::string> cases[] = {{LoginOutcome::success, "success"},
                                                          {LoginOutcome::failure, "failure"},
                                                          {LoginOutcome::cancellation, "failure"}};
    for (const auto& [outcome, expected] : cases) {
        const TempFolder root;
        SocialRig rig(root, {.device = "iphone"});
        rig.setLoginOutcome(outcome);
        std::string called;
        // Two log-ins bring two events for the one pair of callbacks.
        rig.facebook.login(rig.lifetime, {}, {});
        // The first log-in brings no callbacks and this one does. Calling them for both events
        // would give "successsuccess".
        rig.facebook.login(
            rig.lifetime, [&] { called += "success"; }, [&] { called += "failure"; });
        rig.settle();
        EXPECT_EQ(called, expected);
        // The flag is stored for a success only. A cancellation runs the failure callback and
        // leaves it unset.
        EXPECT_EQ(rig.isSaved(StateFlag::didEnableFacebook), outcome == LoginOutcome::success);
    }
}

TEST(Facebook, ACallbackMayLogInAgainAndEndsWithItsOwner) {
    const TempFolder root;
    SocialRig rig(root, {});
    int failures = 0;
    const Callback count = [&] { ++failures; };
    rig.setLoginOutcome(LoginOutcome::failure);
    // The callback registers a new pair while it is itself being run. That pair must survive the
    // end of the first call, or the second failure would go uncounted.
    rig.facebook.login(rig.lifetime, {}, [&] { rig.facebook.login(rig.lifetime, {}, count); });
    rig.settle();
    EXPECT_EQ(failures, 1);

    rig.facebook.login(rig.lifetime, {}, count);
    // Ends the owner while the log-in is still pending, so its callback must not run and the count
    // stays at 1.
    rig.lifetime.renew();
    rig.settle();
    EXPECT_EQ(failures, 1);
}

TEST(AppRater, OffersSharingOnlyWhereTheSocialNetworkIs) {
    // Listed in the order shown, which is not that of the ids. Sharing stands last, so the first
    // four entries are what a device without the social network offers.
    const Lines all = {"2 rate-app", "1 like-tobrik", "5 like-game", "3 follow-tobrik", "4 share-facebook"};
    const std::pair<const char*, int> cases[] = {
        {"iphone", 5}, {"android-phone", 5}, {"amazon", 4}, {"desktop", 4}};
    for (const auto& [device, count] : cases) {
        const TempFolder root;
        SocialRig rig(root, {.device = device});
        EXPECT_EQ(rig.show(), Lines(all.begin(), all.begin() + count)) << device;
        // Options handed in are shown as given, in place of the list the rater would build.
        EXPECT_THAT(rig.show(VEKList<RaterOption>{{9, "given"}}), ElementsAre("9 given"));
    }
}

TEST(AppRater, IsDueAtEveryTenthCheckWhileSomethingIsOnOffer) {
    const TempFolder root;
    SocialRig rig(root, {.device = "amazon"});
    EXPECT_FALSE(rig.rater.checkOptions());
    // The check leaves a count of zero as it is, and zero is not due although it divides by ten.
    EXPECT_EQ(rig.state.rewardCheckCount(), 0);
    // The count is judged as it stands: if the check added one first, 9 would be due and 10 would
    // not.
    for (const auto& [count, isDue] : {std::pair{9, false}, {10, true}, {11, false}, {20, true}}) {
        rig.state.setRewardCheckCount(count);
        EXPECT_EQ(rig.rater.checkOptions().has_value(), isDue) << count;
    }
    // Amazon does not offer sharing, so each option is used up by the choice alone and no log-in
    // is needed.
    for (const RaterOption& option : rig.rater.getAvailableOptions()) {
        rig.choose(option.id);
    }
    // The last count set was 20, which was due, so the empty offer is the reason meant here.
    EXPECT_FALSE(rig.rater.checkOptions());
}

TEST(AppRater, AChosenPageIsOpenedAndNotOfferedAgain) {
    struct Case {
        int id;
        StateFlag flag;
        // Points to the member of App that holds the page, so that the value is read from each
        // rig's own app.
        const std::string App::*page;
    };
    const Case cases[] = {
        {AppRater::REWARD_ID_RATE_APP, StateFlag::didRateApp, &App::rateAppUrlAndroid},
        {AppRater::REWARD_ID_LIKE_TOBRIK, StateFlag::didLikeTobrik, &App::fbUrl},
        {AppRater::REWARD_ID_LIKE_APP, StateFlag::didLikeApp, &App::fbGameUrl},
        {AppRater::REWARD_ID_FOLLOW_TWITTER, StateFlag::didFollowTwitter, &App::twitterUrl},
    };
    for (const auto& [id, flag, page] : cases) {
        const TempFolder root;
        SocialRig rig(root, {});
        rig.choose(id);
        EXPECT_THAT(rig.system.opened, ElementsAre(rig.app.*page));
        EXPECT_TRUE(rig.isSaved(flag));
        // The recorded entries begin with the id, and these ids have one digit, so the prefix
        // cannot hit another option.
        EXPECT_THAT(rig.show(), testing::Not(testing::Contains(StartsWith(std::to_string(id)))));
        // The rebuild waits for a timer of 1000000: one step short of it nothing has happened, and
        // the last step triggers it once.
        rig.scheduler.advance(999999);
        EXPECT_EQ(rig.rebuilds, 0);
        rig.scheduler.advance(1);
        EXPECT_EQ(rig.rebuilds, 1);
    }
}

TEST(AppRater, SharingPostsOnlyAfterALogIn) {
    const TempFolder root;
    SocialRig rig(root, {});
    rig.setLoginOutcome(LoginOutcome::cancellation);
    rig.choose(AppRater::REWARD_ID_CONNECT_FB);
    rig.settle();
    // The cancelled log-in is the only call, so nothing was posted.
    EXPECT_THAT(rig.clients.takeCalls(), ElementsAre(StartsWith("social.login")));
    EXPECT_FALSE(rig.state.flag(StateFlag::didShareFB));

    rig.setLoginOutcome(LoginOutcome::success);
    rig.choose(AppRater::REWARD_ID_CONNECT_FB);
    rig.settle();
    EXPECT_TRUE(rig.isSaved(StateFlag::didShareFB));
    // Two choices were made but only the successful one rebuilds, and it does so without the timer
    // that the page options use.
    EXPECT_EQ(rig.rebuilds, 1);
    EXPECT_EQ(rig.scheduler.liveTimers(), 0);
    EXPECT_THAT(rig.system.opened, IsEmpty());
    const Json post = {{"target", "me/feed"},
                       {"params",
                        {{"name", "Quorble Match"},
                         {"message", "Checkout this fun and challenging Quorble Match."},
                         {"link", rig.app.googlePlayUrl},
                         {"picture", rig.settings.text("social.imageUrl")}}}};
    // The local network keeps its posts in a file of its own. Comparing the whole array also shows
    // that the cancelled attempt left no post there.
    EXPECT_EQ(rig.documents.load(LocalSocialNetwork::FILE_NAME).value().at("posts"), Json::array({post}));
}

} // namespace
} // namespace quorble::test
