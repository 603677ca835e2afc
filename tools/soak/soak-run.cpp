/*
 * Plays a run as a chain of launches that share one drawn installation and data folder, until the
 * play time is used up. The tally and play time add up across launches in a single report, and a
 * std::exception from any of them ends the run with its text as the failure.
 */
#include "soak/soak-run.h"

#include "platform/sdl/desktop.h"
#include "soak/soak-player.h"

#include <stdexcept>

namespace quorble::soak {

namespace {

// 30 minutes come to 1'800'000.
constexpr Millis RUN_TIME = RUN_MINUTES * 60'000.0;

LaunchOptions drawInstallation(const std::filesystem::path& dataFolder, Dice& dice, Tally& tally) {
    const auto resourceFolder = platform::findResourceFolder();
    if (!resourceFolder) {
        throw std::runtime_error("cannot find the game's assets/ folder beside the program");
    }
    const EngineType engineType = dice.pick({EngineType::swap, EngineType::slider});
    const std::string device = dice.pick(platform::deviceProfileNames());
    ++tally[std::string("runs of quorble-") + shortNameOf(engineType)];
    ++tally["runs on " + device];
    return {.engineType = engineType,
            .device = *platform::deviceProfile(device),
            .resourceFolder = *resourceFolder,
            .dataFolder = dataFolder};
}

void playLaunch(const LaunchOptions& options, Dice& dice, RunReport& report) {
    // Declared before the rig that is given it, so that it outlives the rig.
    std::ostringstream log;
    Rig rig(options, log);
    // 60 is listed twice and so drawn twice as often. It makes a frame of about 16.7 milliseconds,
    // and 10 makes one of 100.
    const double framesPerSecond = dice.pick({60, 60, 30, 20, 10});
    Referee referee({rig, log, report.tally, report.playTime}, 1000 / framesPerSecond);
    SoakPlayer player(rig, options.engineType, referee, dice);
    referee.count("launches");
    while (report.playTime.total < RUN_TIME && !rig.runtime.hasExited()) {
        player.act();
    }
    referee.checkConsole();
}

} // namespace

RunReport playRun(std::uint64_t seed, const std::filesystem::path& dataFolder) {
    RunReport report;
    Dice dice(seed);
    try {
        LaunchOptions options = drawInstallation(dataFolder, dice, report.tally);
        while (report.playTime.total < RUN_TIME) {
            // Only the seed changes from launch to launch.
            options.seed = dice.bits();
            playLaunch(options, dice, report);
        }
    } catch (const std::exception& error) {
        // The report lives outside the try block, so the counts gathered before the failure are
        // kept.
        report.failure = error.what();
    }
    return report;
}

} // namespace quorble::soak
