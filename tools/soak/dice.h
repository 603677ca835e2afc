#pragma once

#include "platform/random.h"

#include <initializer_list>
#include <iterator>

namespace quorble::soak {

// The soak player's own chance, apart from the game's.
class Dice : public platform::Random {
public:
    using Random::Random;

    bool chance(double percent) { return 100 * fraction() < percent; }
    double within(double low, double high) { return low + (high - low) * fraction(); }

    // There must be an item.
    template <class Items>
    auto pick(const Items& items) {
        return *(std::begin(items) + between(0, static_cast<int>(std::size(items)) - 1));
    }
    template <class T>
    T pick(std::initializer_list<T> items) {
        return pick<std::initializer_list<T>>(items);
    }
};

} // namespace quorble::soak
