#pragma once

#include "soak/soak-run.h"

#include <sys/types.h>

#include <map>

namespace quorble::soak {

// Gives each run a process and a temporary folder of its own, so that a crash, a sanitizer's finding or a
// hang is the failure of one seed.
class RunPool {
public:
    struct Finished {
        std::uint64_t seed = 0;
        RunReport report;
    };

    RunPool();
    RunPool(const RunPool&) = delete;
    RunPool& operator=(const RunPool&) = delete;
    ~RunPool();

    void start(std::uint64_t seed);
    // Waits for any one run; there must be one.
    Finished finishOne();
    int running() const { return static_cast<int>(seeds_.size()); }

private:
    std::filesystem::path folderOf(std::uint64_t seed) const { return folder_ / std::to_string(seed); }

    std::filesystem::path folder_;
    std::map<pid_t, std::uint64_t> seeds_;
};

} // namespace quorble::soak
