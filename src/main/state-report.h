#pragma once

#include "main/game.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorble {

// What a host has seen of the game since the last report, beyond what the game itself holds.
struct HostNotes {
    std::vector<std::string> sounds;
    std::vector<std::string> urls;
};

// The test driver's "state" answer (see docs/driver.md), which the page gives its tests too. It takes the
// service calls made since the last report.
platform::Json stateReport(Game& game, platform::Runtime& runtime, HostNotes notes);

std::string_view sceneName(platform::Runtime& runtime);
// The top dialog's id, or "help".
std::optional<std::string> overlayId(platform::Runtime& runtime);
// The middle of the topmost visible image of that frame, in centred content coordinates.
std::optional<Point> findFrame(const Game& game, platform::Runtime& runtime, std::string_view frame);
// The middle of a board cell, in the same coordinates.
Point cellCentre(const Game& game, BoardIndex cell);

} // namespace quorble
