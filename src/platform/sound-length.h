#pragma once

#include "platform/scheduler.h"

#include <filesystem>
#include <optional>

namespace platform {

// How long a WAV or Ogg Vorbis file plays, told from its headers alone. Nothing for any other file.
std::optional<Millis> soundLength(const std::filesystem::path& file);

} // namespace platform
