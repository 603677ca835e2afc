/*
 * Runs each seed in a forked child and brings its result back through a JSON file in that seed's
 * folder. start forks and notes the child's process id; finishOne waits for whichever child ends
 * first, finds its seed by that id, and turns exit status and file into a report. A child that
 * dies or leaves no readable report becomes a failed run, not an error of the pool.
 */
#include "soak/run-pool.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

namespace quorble::soak {

// Has to stay outside the unnamed namespace: the JSON library finds these conversions through the
// namespace of the types.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayTime, total, atBoard)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RunReport, tally, playTime, failure)

namespace {

namespace fs = std::filesystem;

// Of real time, and many times what a run takes under the sanitizers.
constexpr unsigned HANG_SECONDS = 240;
constexpr const char* REPORT_FILE = "report.json";

void requireOfSystem(bool succeeded, const char* action) {
    if (!succeeded) {
        throw std::system_error(errno, std::generic_category(), action);
    }
}

[[noreturn]] void playAndExit(std::uint64_t seed, const fs::path& folder) {
    // Set in the child, since fork does not pass on a pending alarm. Unhandled, the signal kills
    // the process, and reportOf reads that as a hang.
    alarm(HANG_SECONDS);
    std::ofstream(folder / REPORT_FILE) << platform::encodeJson(playRun(seed, folder / "data"));
    // exit does not destroy the local objects of the callers, so the child's copy of the pool does
    // not delete the folder that all runs share.
    std::exit(EXIT_SUCCESS);
}

RunReport reportOf(int status, const fs::path& folder) {
    // Must be asked first, as an exit status has meaning only for a process that was not killed.
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return {.failure =
                    signal == SIGALRM ? "the run hangs" : "killed by signal " + std::to_string(signal)};
    }
    const auto report = platform::decodeJson(platform::readFile(folder / REPORT_FILE).value_or(""));
    if (WEXITSTATUS(status) != EXIT_SUCCESS || !report) {
        return {.failure = "the run ends with status " + std::to_string(WEXITSTATUS(status))};
    }
    return report->get<RunReport>();
}

} // namespace

RunPool::RunPool() {
    std::string name = fs::temp_directory_path() / "quorble-soak-XXXXXX";
    // mkdtemp writes the final name over the X's in place.
    requireOfSystem(mkdtemp(name.data()) != nullptr, "cannot make a temporary folder");
    folder_ = name;
}

RunPool::~RunPool() {
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void RunPool::start(std::uint64_t seed) {
    fs::create_directory(folderOf(seed));
    // The child would print again whatever is still buffered.
    std::cout.flush();
    const pid_t child = fork();
    requireOfSystem(child >= 0, "cannot start a run");
    if (child == 0) {
        playAndExit(seed, folderOf(seed));
    }
    seeds_[child] = seed;
}

RunPool::Finished RunPool::finishOne() {
    int status = 0;
    const pid_t child = wait(&status);
    // Also covers a failed wait, whose -1 is never a key.
    requireOfSystem(seeds_.contains(child), "cannot wait for a run");
    const std::uint64_t seed = seeds_.extract(child).mapped();
    Finished finished{seed, reportOf(status, folderOf(seed))};
    // Only now, because reportOf reads the report from this folder.
    fs::remove_all(folderOf(seed));
    return finished;
}

} // namespace quorble::soak
