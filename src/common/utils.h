#pragma once

#include "common/platform-names.h"
#include "platform/random.h"

#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>

namespace quorble::utils {

struct TimeFields {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    friend constexpr bool operator==(TimeFields, TimeFields) = default;
};

enum class TimeFormat { withoutHours, withHours };

TimeFields splitTime(int seconds);
// "01:02:05", or "02:05" without the hours.
std::string formatTime(int seconds, TimeFormat format);
// "01:02:05".
std::string toTime(int seconds);

// Groups the first run of digits by thousands: "-1,234.5678". A text without digits stays as it is.
std::string commaVvalue(std::string_view value);
std::string commaVvalue(long long value);

// The whole part of the percentage; 0 when `whole` is 0.
int percentOf(double part, double whole);

template <std::ranges::random_access_range Range>
Range& shuffleArray(Range& range, Random& random) {
    const auto first = std::ranges::begin(range);
    for (int i = static_cast<int>(std::ranges::size(range)); i >= 2; --i) {
        std::iter_swap(first + (i - 1), first + (random.between(1, i) - 1));
    }
    return range;
}

// For a loop from the last item to the first. Clang 14 cannot compile libstdc++'s std::views::reverse.
template <class Range>
auto backwards(Range& range) {
    struct Backwards {
        Range& items;

        auto begin() const { return items.rbegin(); }
        auto end() const { return items.rend(); }
    };
    return Backwards{range};
}

double calcDistance(Point a, Point b);
// Degrees from -180 to 180: 0 points to the right and 90 downwards.
double calcAngleRotation(Point from, Point to);

// Whatever the record holds by pointer or handle is shared with the copy.
template <class Record>
Record clone(const Record& record) {
    return record;
}

// One line for the console, such as "{['level']3,['cells']{[1]7,[2]4,},}".
std::string dump(const Json& value);

struct Move {
    Point to;
    // Milliseconds per 200 content units, so larger is slower.
    double speed = 0;
    Millis delay = 0;
    Callback onComplete;
};

Task moveToWithSpeed(Scheduler& scheduler, DisplayObject& object, Move move);

} // namespace quorble::utils
