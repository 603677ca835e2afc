#pragma once

#include "app/device-config.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorble::gameFont {

// The name by which the device knows one of the game's font files.
std::optional<std::string> getFontName(const DeviceConfig& device, std::string_view fileName);

} // namespace quorble::gameFont
