#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Each target takes any bytes through a reader and on to the use of what was read. It throws when a promise
// is broken; the sanitizers catch the rest.
namespace quorble::fuzz {

// A line each: the player's state, the sound settings and the statistics.
void savedTables(std::string_view bytes);
void savedGame(std::string_view bytes);
// A line each: this device's copy of the cloud, another device's, and the files of the game network, the
// analytics and the social network.
void serviceFiles(std::string_view bytes);

void legacyText(std::string_view bytes);
// Two lines: a saved game of this device, and the one in the cloud that conflicts with it.
void cloudValues(std::string_view bytes);
void particles(std::string_view bytes);
void propertyList(std::string_view bytes);
// Of messages or of a sheet's frames.
void catalogues(std::string_view bytes);

struct Target {
    // Also that of its folder of inputs, in tests/fixtures/fuzz/.
    std::string_view name;
    void (*run)(std::string_view bytes);
};

constexpr std::array<Target, 8> TARGETS{{
    {"saved-tables", savedTables},
    {"saved-game", savedGame},
    {"service-files", serviceFiles},
    {"legacy-text", legacyText},
    {"cloud-values", cloudValues},
    {"particles", particles},
    {"property-list", propertyList},
    {"catalogues", catalogues},
}};

// At least one, which may be empty.
std::vector<std::string> linesOf(std::string_view bytes);

inline void require(bool isKept, const std::string& promise) {
    if (!isKept) {
        throw std::logic_error("broken: " + promise);
    }
}

} // namespace quorble::fuzz
