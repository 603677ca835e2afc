/*
 * Pins down the small helpers for text, numbers, shuffling, angles and movement, mostly at their
 * edges. Random generators get fixed seeds and movement runs on a simulated scheduler, so results
 * repeat exactly.
 */
#include "common/utils.h"

#include "platform/display.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <vector>

namespace quorble::utils {
namespace {

TEST(Utils, FormatsTimes) {
    EXPECT_EQ(toTime(0), "00:00:00");
    EXPECT_EQ(toTime(3599), "00:59:59");
    EXPECT_EQ(toTime(3725), "01:02:05");
    // Hours are not wrapped at a day or cut to two digits.
    EXPECT_EQ(toTime(100 * 3600), "100:00:00");
    EXPECT_EQ(formatTime(3610, TimeFormat::withoutHours), "00:10");
}

TEST(Utils, GroupsOnlyTheFirstRunOfDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"999", "999"},
        {"999999", "999,999"},
        {"1234567", "1,234,567"},
        {"-100", "-100"},
        {"none", "none"},
        {"", ""},
        {"$1234.56789", "$1,234.56789"},
        {"1000 of 5000", "1,000 of 5000"},
    };
    for (const auto& [text, grouped] : cases) {
        EXPECT_EQ(commaVvalue(text), grouped);
    }
    EXPECT_EQ(commaVvalue(-1000), "-1,000");
}

TEST(Utils, PercentIsTheWholePartOfTheFloatingPointResult) {
    EXPECT_EQ(percentOf(2, 3), 66);
    // 29 / 100 * 100 comes to just under 29 in floating point, and the fraction is dropped, not
    // rounded. A total of 0 gives 0, and results too large for an int stop at its maximum.
    EXPECT_EQ(percentOf(29, 100), 28);
    EXPECT_EQ(percentOf(3, 2), 150);
    EXPECT_EQ(percentOf(5, 0), 0);
    EXPECT_EQ(percentOf(1e300, 1), std::numeric_limits<int>::max());
}

TEST(Utils, ShuffleGivesEveryOrderEquallyOften) {
    Random random(1);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 12'000; ++i) {
        std::vector values{1, 2, 3};
        ++counts[shuffleArray(values, random)];
    }
    EXPECT_EQ(counts.size(), 6);
    for (const auto& [order, count] : counts) {
        // Three values have 6 orders, so 12,000 shuffles should give each about 2,000.
        EXPECT_NEAR(count, 2000, 150);
    }
}

TEST(Utils, ShuffleOfOneOrNoneDrawsNoNumber) {
    Random random(1);
    for (std::vector<int> values : {std::vector<int>{}, std::vector{7}}) {
        shuffleArray(values, random);
    }
    // The next number equals the first one of a fresh generator with the same seed, so the
    // shuffles drew none.
    EXPECT_EQ(random.fraction(), Random(1).fraction());
}

TEST(Utils, AnglesTurnClockwiseOnScreen) {
    // y grows downwards, so a point straight below is at 90 degrees.
    EXPECT_DOUBLE_EQ(calcAngleRotation({1, 1}, {1, 5}), 90);
    EXPECT_DOUBLE_EQ(calcAngleRotation({1, 1}, {0, 0}), -135);
}

TEST(Utils, DumpsNestedRecords) {
    EXPECT_EQ(dump(Json::parse(R"({"a": [7, "x"], "b": true})")), "{['a']{[1]7,[2]x,},['b']true,}");
}

TEST(Utils, MoveTakesItsTimeFromTheDistance) {
    Scheduler scheduler;
    Group object;
    Millis arrival = 0;
    // The distance is 100, which at 400 per second takes 250 ms. The delay is part of that time,
    // so the object moves for 200 ms; at 100 it has moved for 50 of them and is a quarter of the
    // way, at (15, 20).
    moveToWithSpeed(scheduler, object, {.to = {60, 80}, .speed = 400, .delay = 50, .onComplete = [&] {
                                            arrival = scheduler.now();
                                        }});
    scheduler.advance(100);
    EXPECT_EQ(object.position, (Point{15, 20}));
    scheduler.advance(1000);
    EXPECT_EQ(arrival, 250);
}

} // namespace
} // namespace quorble::utils
