/*
 * Plays a social network whose answers are events posted to one listener. The login, the installed
 * app and the latest posts live in one JSON record, which is read from its file at first need and
 * written back when a member changes. `loginOutcome_` decides beforehand how a login ends, and
 * posts are kept only while the record says that the player is logged in.
 */
#include "platform/services/local-social-network.h"

#include "platform/services/records.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

namespace {

SocialEvent eventOf(LoginOutcome outcome) {
    if (outcome == LoginOutcome::success) {
        return SocialEvent::loggedIn;
    }
    return outcome == LoginOutcome::failure ? SocialEvent::loginFailed : SocialEvent::loginCancelled;
}

} // namespace

LocalSocialNetwork::LocalSocialNetwork(Scheduler& scheduler, JsonStore& store, CallLog& calls)
    : store_(store), calls_(calls), events_(scheduler) {}

// `record_` can only be deleted where `Json` is a complete type, as it is here.
LocalSocialNetwork::~LocalSocialNetwork() = default;

void LocalSocialNetwork::reportInstall(const std::string& appId) {
    calls_.add({"social.reportInstall", appId});
    remember("installedApp", appId);
}

void LocalSocialNetwork::login(const std::string& appId, const std::vector<std::string>& permissions,
                               const Lifetime& owner, SocialListener listener) {
    std::string asked;
    // Commas keep the permissions together as one word of the log line.
    for (const std::string& permission : permissions) {
        asked.append(asked.empty() ? "" : ",").append(permission);
    }
    calls_.add({"social.login", appId, asked});

    if (loginOutcome_ == LoginOutcome::success) {
        remember("loggedIn", true);
    }
    // Events still waiting from earlier calls will reach this listener too, since the queue looks
    // it up on delivery.
    events_.setListener(owner, std::move(listener));
    events_.post(eventOf(loginOutcome_));
}

void LocalSocialNetwork::logout() {
    calls_.add({"social.logout"});
    remember("loggedIn", false);
    events_.post(SocialEvent::loggedOut);
}

void LocalSocialNetwork::showDialog(const std::string& action, const PostParams& params) {
    calls_.add({"social.showDialog", action});
    post(action, params);
    events_.post(SocialEvent::dialogClosed);
}

void LocalSocialNetwork::request(const std::string& path, const std::string& method,
                                 const PostParams& params) {
    calls_.add({"social.request", path, method});
    // Other methods store nothing. The event below comes either way, logged in or not.
    if (method == "POST") {
        post(path, params);
    }
    events_.post(SocialEvent::requestFinished);
}

Json& LocalSocialNetwork::record() {
    if (!record_) {
        record_ = std::make_unique<Json>(store_.load(FILE_NAME).value_or(Json::object()));
    }
    return *record_;
}

void LocalSocialNetwork::remember(const std::string& name, const Json& value) {
    // An absent member is created as null and so differs from its first value, which is therefore
    // saved. An equal value costs no write.
    if (Json& member = record()[name]; member != value) {
        member = value;
        store_.save(FILE_NAME, record());
    }
}

void LocalSocialNetwork::post(const std::string& target, const PostParams& params) {
    if (memberOr(record(), "loggedIn", false).get<bool>()) {
        // Works on a copy: a change made in the record itself would look equal to `remember`,
        // which would then skip the save.
        Json posts = memberOr(record(), "posts", Json::array());
        appendBounded(posts, {{"target", target}, {"params", params}}, POSTS_KEPT);
        remember("posts", posts);
    }
}

} // namespace platform
