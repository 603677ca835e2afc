#pragma once

#include "app/engine-type.h"
#include "platform/device.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quorble {

// All that makes one run of the game differ from another.
struct LaunchOptions {
    EngineType engineType = EngineType::swap;
    platform::DeviceFacts device;
    std::uint64_t seed = 0;
    std::filesystem::path resourceFolder;
    // The documents folder.
    std::filesystem::path dataFolder;
    // Plays the store's cloud. By default it lies in the documents folder.
    std::filesystem::path cloudFolder;
};

struct Program {
    const char* description = "";
    // Without one, the scheme and the documents folder must be given on the command line.
    std::optional<EngineType> engineType;
};

// Runs a program with the options of its command line, and answers its exit code. Whatever goes wrong is
// printed as one line.
int launch(const Program& program, int argc, char** argv, void (*run)(const LaunchOptions&));

platform::Viewport viewportOf(const platform::DeviceFacts& device);
// "match" or "slider", as in the names of the programs, their folders and their icons.
const char* shortNameOf(EngineType engineType);

} // namespace quorble
