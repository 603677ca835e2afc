/*
 * Turns times, numbers and Json values into text, and adds small geometry helpers and a tween
 * timed by distance. The functions share no state: the time formatters build on splitTime, and
 * both commaVvalue overloads end in the one that takes text. Only moveToWithSpeed acts on anything
 * outside, by starting a tween.
 */
#include "common/utils.h"

#include "platform/display.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace quorble::utils {

namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr std::size_t DIGITS_PER_GROUP = 3;
constexpr std::string_view DIGITS = "0123456789";
// A speed is the time that this many content units take.
constexpr double SPEED_DISTANCE = 200;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

TimeFields splitTime(int seconds) {
    // A negative time counts as zero. 3725 gives 1 hour, 2 minutes and 5 seconds.
    seconds = std::max(seconds, 0);
    return {.hours = seconds / SECONDS_PER_HOUR,
            .minutes = seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE,
            .seconds = seconds % SECONDS_PER_MINUTE};
}

std::string formatTime(int seconds, TimeFormat format) {
    const TimeFields time = splitTime(seconds);
    // Left-out hours are not carried into the minutes: 3725 then gives "02:05".
    const std::string hours = format == TimeFormat::withHours ? twoDigits(time.hours) + ":" : "";
    return hours + twoDigits(time.minutes) + ":" + twoDigits(time.seconds);
}

std::string toTime(int seconds) {
    return formatTime(seconds, TimeFormat::withHours);
}

std::string commaVvalue(std::string_view value) {
    std::string text(value);
    const std::size_t first = text.find_first_of(DIGITS);
    if (first == std::string::npos) {
        return text;
    }
    std::size_t end = std::min(text.find_first_not_of(DIGITS, first), text.size());
    while (end - first > DIGITS_PER_GROUP) {
        // Going from the right keeps the digits still to be grouped in place: "1234567" becomes
        // "1234,567", then "1,234,567".
        end -= DIGITS_PER_GROUP;
        text.insert(end, 1, ',');
    }
    return text;
}

std::string commaVvalue(long long value) {
    return commaVvalue(std::to_string(value));
}

int percentOf(double part, double whole) {
    if (whole == 0) {
        return 0;
    }
    // The figures may come from a damaged save.
    constexpr double LIMIT = std::numeric_limits<int>::max();
    const double percent = part / whole * 100;
    // Casting NaN or a value beyond int's range is undefined, so both are dealt with first. The
    // cast drops the fraction: 2 of 3 gives 66.
    return std::isnan(percent) ? 0 : static_cast<int>(std::clamp(percent, -LIMIT, LIMIT));
}

double calcDistance(Point a, Point b) {
    return platform::length(b - a);
}

double calcAngleRotation(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

std::string dump(const Json& value) {
    if (!value.is_structured()) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    std::string text = "{";
    int position = 0;
    for (const auto& [name, entry] : value.items()) {
        // items() numbers array entries from 0, the output from 1.
        const std::string key = value.is_array() ? std::to_string(++position) : "'" + name + "'";
        text += "[" + key + "]" + dump(entry) + ",";
    }
    return text + "}";
}

Task moveToWithSpeed(Scheduler& scheduler, DisplayObject& object, Move move) {
    // 400 units at a speed of 500 take 400 / 200 * 500 = 1000 ms.
    const Millis time = calcDistance(object.position, move.to) / SPEED_DISTANCE * move.speed;
    return scheduler.startTween(
        object,
        {.time = time, .delay = move.delay, .position = move.to, .onComplete = std::move(move.onComplete)});
}

} // namespace quorble::utils
