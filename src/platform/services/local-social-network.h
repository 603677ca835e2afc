#pragma once

#include "platform/files.h"
#include "platform/services/call-log.h"
#include "platform/services/event-queue.h"
#include "platform/services/social-client.h"

#include <cstddef>
#include <memory>

namespace platform {

enum class LoginOutcome { success, failure, cancellation };

// A social network that records the install and the player's latest posts in a file, which it reads once.
// Only a player who is logged in can post.
class LocalSocialNetwork final : public SocialClient {
public:
    static constexpr const char* FILE_NAME = "social-network.json";
    static constexpr std::size_t POSTS_KEPT = 50;

    LocalSocialNetwork(Scheduler& scheduler, JsonStore& store, CallLog& calls);
    ~LocalSocialNetwork() override;

    // How the log-ins from now on end; at first they succeed.
    void setLoginOutcome(LoginOutcome outcome) { loginOutcome_ = outcome; }

    void reportInstall(const std::string& appId) override;
    void login(const std::string& appId, const std::vector<std::string>& permissions, const Lifetime& owner,
               SocialListener listener) override;
    void logout() override;
    void showDialog(const std::string& action, const PostParams& params) override;
    void request(const std::string& path, const std::string& method, const PostParams& params) override;

private:
    Json& record();
    void remember(const std::string& name, const Json& value);
    void post(const std::string& target, const PostParams& params);

    JsonStore& store_;
    CallLog& calls_;
    EventQueue<SocialEvent> events_;
    LoginOutcome loginOutcome_ = LoginOutcome::success;
    std::unique_ptr<Json> record_;
};

} // namespace platform
