/*
 * Command line of the soak test: turns the wanted hours into a number of runs, plays them in a
 * pool of processes and adds up their reports. playRuns keeps the pool filled and collects runs in
 * the order in which they finish, not in that of their seeds. Failures are printed as they come
 * in, the totals at the end, and a single failed run makes the exit status a failure.
 */
#include "soak/run-pool.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>

namespace quorble::soak {

namespace {

constexpr Millis HOUR = 3'600'000;
constexpr double RUN_HOURS = RUN_MINUTES / 60.0;

struct Options {
    std::uint64_t seed = 1;
    double hours = RUN_HOURS;
    int jobs = 1;
};

struct Totals {
    Tally tally;
    PlayTime playTime;
    int passed = 0;
    int failed = 0;
};

void add(Totals& totals, const RunPool::Finished& run) {
    for (const auto& [event, count] : run.report.tally) {
        totals.tally[event] += count;
    }
    totals.playTime.total += run.report.playTime.total;
    totals.playTime.atBoard += run.report.playTime.atBoard;
    // An empty failure text is what marks a run as passed.
    if (run.report.failure.empty()) {
        ++totals.passed;
    } else {
        ++totals.failed;
        // With the default hours, --seed alone plays just this one run again.
        std::cout << "FAILED, repeat with --seed " << run.seed << ": " << run.report.failure << '\n';
    }
}

Totals playRuns(const Options& options) {
    Totals totals;
    RunPool pool;
    // Rounds up to whole runs: at half an hour each, 1.2 hours become 2.4 and so 3 runs.
    const auto runs = static_cast<std::uint64_t>(std::ceil(options.hours / RUN_HOURS));
    // Goes on until all runs are started and collected. finishOne needs a run in progress, and has
    // one: either the pool is full, with at least one job, or the loop's own condition says so. A
    // job count of 0 would break this, hence the range check on --jobs.
    for (std::uint64_t started = 0; started < runs || pool.running() > 0;) {
        if (started < runs && pool.running() < options.jobs) {
            pool.start(options.seed + started++);
        } else {
            add(totals, pool.finishOne());
        }
    }
    return totals;
}

void print(const Totals& totals, std::chrono::duration<double> realTime) {
    for (const auto& [event, count] : totals.tally) {
        std::cout << std::setw(10) << count << "  " << event << '\n';
    }
    std::cout << std::fixed << std::setprecision(1) << totals.playTime.total / HOUR << " hours played ("
              << totals.playTime.atBoard / HOUR << " at the board) in " << realTime.count() << " s\n"
              << "soak: " << totals.passed << " passed, " << totals.failed << " failed\n";
}

int soak(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const Totals totals = playRuns(options);
    print(totals, std::chrono::steady_clock::now() - start);
    return totals.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

} // namespace quorble::soak

int main(int argc, char** argv) {
    quorble::soak::Options options;
    CLI::App parser("Plays both games at random, in runs of half an hour, and checks that they never "
                    "get stuck.");
    // Has to come before the options are added, since each copies the defaults when it is created.
    parser.option_defaults()->always_capture_default();
    parser.add_option("--seed", options.seed, "The first run's seed; each further run takes the next");
    parser.add_option("--hours", options.hours, "The game time to play")->check(CLI::Range(0.01, 1e6));
    parser.add_option("--jobs", options.jobs, "How many runs play at once")->check(CLI::Range(1, 1024));
    try {
        parser.parse(argc, argv);
        return quorble::soak::soak(options);
    } catch (const CLI::ParseError& error) {
        // Requests for help arrive here too; exit prints the text and returns the status that
        // fits.
        return parser.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "ERROR: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
