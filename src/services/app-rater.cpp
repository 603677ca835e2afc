/*
 * Offers the player a list of ways to support the game and acts on the one that is chosen. Each
 * offer has a flag in the player's state; once `remember` has set and saved it,
 * `getAvailableOptions` leaves the offer out. `checkOptions` decides whether the prompt is due,
 * `show` opens the dialog, and the dialog answers through `choose`. Sharing needs a log-in first,
 * so its flag is set later than those of the page offers.
 */
#include "services/app-rater.h"

#include <array>
#include <utility>

namespace quorble {

namespace {

constexpr int CHECKS_PER_PROMPT = 10;
constexpr Millis REBUILD_DELAY = 1000000;

struct Offer {
    int id;
    const char* frame;
    StateFlag taken;
};

// The order here is the order of the list given to the dialog. A new entry also needs a branch in
// `openPageOf`, or in `choose` when it has no page; otherwise choosing it opens nothing and sets
// no flag.
constexpr std::array<Offer, 5> OFFERS = {{
    {AppRater::REWARD_ID_RATE_APP, "rate-app", StateFlag::didRateApp},
    {AppRater::REWARD_ID_LIKE_TOBRIK, "like-tobrik", StateFlag::didLikeTobrik},
    {AppRater::REWARD_ID_LIKE_APP, "like-game", StateFlag::didLikeApp},
    {AppRater::REWARD_ID_FOLLOW_TWITTER, "follow-tobrik", StateFlag::didFollowTwitter},
    {AppRater::REWARD_ID_CONNECT_FB, "share-facebook", StateFlag::didShareFB},
}};

} // namespace

AppRater::AppRater(const App& app, platform::System& system, PlayerState& state, GameData& gameData,
                   Facebook& facebook, VekTimer& vektimer, OpenDialog openDialog)
    : app_(app),
      system_(system),
      state_(state),
      gameData_(gameData),
      facebook_(facebook),
      vektimer_(vektimer),
      openDialog_(std::move(openDialog)) {}

VEKList<RaterOption> AppRater::getAvailableOptions() const {
    VEKList<RaterOption> options;
    for (const Offer& offer : OFFERS) {
        const bool isPossible = offer.id != REWARD_ID_CONNECT_FB || facebook_.deviceSupported;
        if (isPossible && !state_.flag(offer.taken)) {
            options.add({offer.id, offer.frame});
        }
    }
    return options;
}

std::optional<VEKList<RaterOption>> AppRater::checkOptions() {
    if (!state_.rewardCheckCount()) {
        state_.setRewardCheckCount(0);
        gameData_.saveState(state_);
    }
    const int count = state_.rewardCheckCount().value_or(0);
    auto options = getAvailableOptions();
    // Zero divides evenly too, hence its own test: 10 and 20 are due, 0 and 15 are not.
    if (count == 0 || count % CHECKS_PER_PROMPT != 0 || options.isEmpty()) {
        return std::nullopt;
    }
    return options;
}

void AppRater::show(std::optional<VEKList<RaterOption>> options) {
    openDialog_(options ? std::move(*options) : getAvailableOptions(),
                [this, watch = lifetime_.watch()](int id, Callback rebuild) {
                    if (!watch.expired()) {
                        choose(id, std::move(rebuild));
                    }
                });
}

void AppRater::choose(int id, Callback rebuild) {
    if (id == REWARD_ID_CONNECT_FB) {
        share(std::move(rebuild));
        return;
    }
    openPageOf(id);
    vektimer_.performWithDelay(lifetime_, REBUILD_DELAY, std::move(rebuild));
}

// The state is saved first, since opening a page leaves the app.
void AppRater::openPageOf(int id) {
    if (id == REWARD_ID_RATE_APP) {
        remember(StateFlag::didRateApp);
        app_.openRateAppPage();
    } else if (id == REWARD_ID_LIKE_TOBRIK) {
        remember(StateFlag::didLikeTobrik);
        system_.openUrl(app_.fbUrl);
    } else if (id == REWARD_ID_LIKE_APP) {
        remember(StateFlag::didLikeApp);
        system_.openUrl(app_.fbGameUrl);
    } else if (id == REWARD_ID_FOLLOW_TWITTER) {
        remember(StateFlag::didFollowTwitter);
        system_.openUrl(app_.twitterUrl);
    }
}

void AppRater::share(Callback rebuild) {
    const auto onLoggedIn = [this, rebuild = std::move(rebuild)] {
        // Set before `rebuild`, so that the refreshed list no longer has this offer.
        remember(StateFlag::didShareFB);
        if (rebuild) {
            rebuild();
        }
        facebook_.publish({{"name", app_.name},
                           {"message", "Checkout this fun and challenging " + app_.name + "."},
                           {"link", app_.getAppStoreUrl()},
                           {"picture", facebook_.DEFAULT_IMAGE_URL}});
    };
    // There is no failure callback: after a failed or cancelled log-in the flag stays unset and
    // the offer remains.
    facebook_.login(lifetime_, onLoggedIn, {});
}

void AppRater::remember(StateFlag taken) {
    state_.setFlag(taken, true);
    gameData_.saveState(state_);
}

} // namespace quorble
