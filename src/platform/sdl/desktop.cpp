/*
 * Opens links with `xdg-open` in a process of its own, and works out where the game's resources
 * and the user's data lie. The folder functions share no state with `DesktopSystem` and report a
 * missing place by their result.
 */
#include "platform/sdl/desktop.h"

#include "platform/sdl/handles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// Anything else would be taken for an option or a local file.
bool isLink(const std::string& url) {
    // Accepts `mailto:x` but not `-x:1` or `/a:b`. An empty string fails the search for a colon,
    // so `front` is not reached.
    return url.find(':') != std::string::npos && std::isalpha(static_cast<unsigned char>(url.front())) != 0;
}

// Takes its strings by value, since the argument array needs pointers to writable characters.
std::error_code startProgram(std::string program, std::string argument) {
    const std::array<char*, 3> arguments = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    // Someone has to wait for the child, or it would remain as a zombie after its end.
    if (error == 0) {
        // It may run for as long as the browser does.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    }
    return {error, std::generic_category()};
}

std::optional<std::filesystem::path> folderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative path would depend on the working directory, so it counts as unset, as does an
    // empty value.
    if (!value || !std::filesystem::path(value).is_absolute()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void DesktopSystem::openUrl(const std::string& url) {
    const std::error_code error =
        isLink(url) ? startProgram("xdg-open", url) : std::make_error_code(std::errc::invalid_argument);
    if (error) {
        console_.print("WARNING: cannot open " + url + " with xdg-open: " + error.message());
    }
}

std::optional<std::filesystem::path> findResourceFolder() {
    const Owned<char, SDL_free> programFolder(SDL_GetBasePath());
    if (!programFolder) {
        return std::nullopt;
    }
    // The first folder that exists wins. For a program in `/opt/game/bin/` the last place becomes
    // `/opt/game/assets`.
    for (const char* place : {"../share/quorble/assets", "assets", "../assets"}) {
        const auto folder = (std::filesystem::path(programFolder.get()) / place).lexically_normal();
        if (std::error_code error; std::filesystem::is_directory(folder, error)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::filesystem::path userDataFolder(std::string_view appName) {
    if (const auto data = folderFromEnvironment("XDG_DATA_HOME")) {
        return *data / appName;
    }
    return folderFromEnvironment("HOME").value_or(".") / ".local" / "share" / appName;
}

} // namespace platform
