#pragma once

#include <string>

namespace platform {

// What an app asks of the operating system.
class System {
public:
    virtual ~System() = default;

    virtual void openUrl(const std::string& url) = 0;
    virtual void hideStatusBar() = 0;
};

} // namespace platform
