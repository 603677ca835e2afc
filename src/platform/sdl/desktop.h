#pragma once

#include "platform/console.h"
#include "platform/system.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DesktopSystem : public System {
public:
    explicit DesktopSystem(Console& console) : console_(console) {}

    // Hands the link to the user's browser or mail program, without a shell and without waiting for it.
    // A failure gives a console line.
    void openUrl(const std::string& url) override;
    void hideStatusBar() override {}

private:
    Console& console_;
};

// The resource folder that belongs to the running executable, installed or in its build folder.
std::optional<std::filesystem::path> findResourceFolder();

// The user's own data folder for an app. It may not exist yet.
std::filesystem::path userDataFolder(std::string_view appName);

} // namespace platform
