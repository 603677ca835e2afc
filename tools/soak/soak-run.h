#pragma once

#include "soak/referee.h"

#include <cstdint>
#include <filesystem>

namespace quorble::soak {

constexpr int RUN_MINUTES = 30;

struct RunReport {
    Tally tally;
    PlayTime playTime;
    // Empty when the run passed.
    std::string failure;
};

// Plays one installation of the game, over as many launches as it comes to. The seed alone decides the
// scheme, the device and all that happens.
RunReport playRun(std::uint64_t seed, const std::filesystem::path& dataFolder);

} // namespace quorble::soak
