/*
 * Turns a command line into the LaunchOptions of one run. launch declares the options, parses them
 * into an Arguments, has optionsFrom turn those texts into folders, device facts and an engine
 * type, and hands the result to the run callback it was given. Failures on the way are thrown as
 * exceptions, which launch alone catches, prints and turns into an exit code.
 */
#include "main/launch-options.h"

#include "app/device-config.h"
#include "platform/sdl/desktop.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

namespace quorble {

namespace {

// The raw texts of the command line. The parser writes into these fields by reference, so the
// object must live until parsing is over; an option that is not given leaves its initial value.
struct Arguments {
    std::string scheme;
    std::string device = platform::deviceProfileNames().front();
    std::string screen;
    std::string dataDir;
    std::string cloudDir;
    std::uint64_t seed = std::random_device()();
};

void declareOptions(CLI::App& parser, const Program& program, Arguments& arguments) {
    // A program with a fixed engine does not know --scheme at all, so giving it there is a parse
    // error.
    if (!program.engineType) {
        parser.add_option("--scheme", arguments.scheme, "The control scheme")
            ->check(CLI::IsMember({"swap", "slider"}))
            ->required();
    }
    parser.add_option("--device", arguments.device, "The device to stand in for")
        ->check(CLI::IsMember(platform::deviceProfileNames()))
        ->capture_default_str();
    parser.add_option("--screen", arguments.screen, "Its screen in pixels")->type_name("WxH");
    parser.add_option("--data-dir", arguments.dataDir, "The folder of the saved games and settings")
        ->type_name("DIR")
        ->required(!program.engineType);
    parser.add_option("--cloud-dir", arguments.cloudDir, "The folder that plays the amazon device's cloud")
        ->type_name("DIR");
    parser.add_option("--seed", arguments.seed, "The same seed and the same moves give the same game")
        ->type_name("N");
}

platform::DeviceFacts deviceFrom(const Arguments& arguments) {
    auto device = platform::deviceProfile(arguments.device);
    if (device && !arguments.screen.empty()) {
        device = platform::withScreen(*device, arguments.screen);
    }
    // The profile name has already passed the parser's membership check, so an empty result here
    // is put down to the screen text.
    if (!device) {
        throw std::runtime_error("--screen: " + arguments.screen + " is not a screen size such as 1280x720");
    }
    return *device;
}

LaunchOptions optionsFrom(const Program& program, const Arguments& arguments) {
    const auto resourceFolder = platform::findResourceFolder();
    if (!resourceFolder) {
        throw std::runtime_error("cannot find the game's assets/ folder beside the program");
    }
    const EngineType engineType =
        program.engineType.value_or(arguments.scheme == "slider" ? EngineType::slider : EngineType::swap);
    // A slider program without --data-dir saves under the name "quorble-slider". A relative folder
    // is resolved against the working directory at launch.
    const std::filesystem::path dataFolder =
        arguments.dataDir.empty()
            ? platform::userDataFolder(std::string("quorble-") + shortNameOf(engineType))
            : std::filesystem::absolute(arguments.dataDir);
    return {engineType, deviceFrom(arguments), arguments.seed, *resourceFolder,
            dataFolder, arguments.cloudDir};
}

} // namespace

int launch(const Program& program, int argc, char** argv, void (*run)(const LaunchOptions&)) {
    CLI::App parser(program.description);
    Arguments arguments;
    try {
        declareOptions(parser, program, arguments);
        parser.parse(argc, argv);
        run(optionsFrom(program, arguments));
        return EXIT_SUCCESS;
    } catch (const CLI::CallForHelp& help) {
        // Asking for help arrives as an exception too. It must be caught before std::exception,
        // its base, or the help would be reported as an error.
        return parser.exit(help);
    } catch (const std::exception& error) {
        std::cerr << "ERROR: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

platform::Viewport viewportOf(const platform::DeviceFacts& device) {
    return platform::Viewport::fit(device, DeviceConfig(device).contentConfig());
}

// The word is part of the default documents folder, so changing it would leave existing saves
// behind.
const char* shortNameOf(EngineType engineType) {
    return isSliderEngine(engineType) ? "slider" : "match";
}

} // namespace quorble
