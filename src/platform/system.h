#pragma once

#include "platform/lifetime.h"

#include <functional>
#include <string>

namespace platform {

// What an app asks of the operating system.
class System {
public:
    virtual ~System() = default;

    virtual void openUrl(const std::string& url) = 0;
    virtual void hideStatusBar() = 0;
    // Calls `ready` once the files that play needs beyond the menu's are in, unless `owner` has ended by
    // then; at once where the app has all of its files from the start. Until then the app takes no input.
    virtual void whenPlayFilesArrive(const Lifetime& owner, std::function<void()> ready) {
        static_cast<void>(owner);
        ready();
    }
};

} // namespace platform
