#pragma once

#include "platform/lifetime.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class SocialEvent { loggedIn, loginFailed, loginCancelled, loggedOut, requestFinished, dialogClosed };
using SocialListener = std::function<void(SocialEvent)>;
using PostParams = std::map<std::string, std::string>;

// A social network. Every event goes to the listener of the latest log-in, while its owner lives, and
// never from inside a call of the client.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    virtual void reportInstall(const std::string& appId) = 0;
    virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                       const Lifetime& owner, SocialListener listener) = 0;
    virtual void logout() = 0;
    virtual void showDialog(const std::string& action, const PostParams& params) = 0;
    virtual void request(const std::string& path, const std::string& method, const PostParams& params) = 0;
};

} // namespace platform
