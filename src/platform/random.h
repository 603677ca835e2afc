#pragma once

#include <cstdint>

namespace platform {

// A seeded source of chance that gives the same numbers with every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // A whole number from `low` to `high`, both included.
    int between(int low, int high);
    // A number from 0 up to, but not including, 1.
    double fraction();
    // Fit to seed another generator.
    std::uint64_t bits();

private:
    std::uint64_t state_;
};

} // namespace platform
