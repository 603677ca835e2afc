#include "platform/random.h"

namespace platform {

Random::Random(std::uint64_t seed) : state_(seed) {}

int Random::between(int low, int high) {
    if (high <= low) {
        return low;
    }
    // With 64 bits to divide among at most 2^32 results, the remainder's bias is too small to observe.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(bits() % count));
}

double Random::fraction() {
    constexpr int SURPLUS_BITS = 64 - 53;
    return static_cast<double>(bits() >> SURPLUS_BITS) * 0x1p-53;
}

// SplitMix64: neighbouring seeds give unrelated numbers.
std::uint64_t Random::bits() {
    state_ += 0x9e3779b97f4a7c15;
    std::uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

} // namespace platform
