/*
 * Checks that a seed fixes the numbers and that a range is drawn evenly with both ends included.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace platform {
namespace {

// Recorded games depend on these numbers.
TEST(Random, GivesTheSameNumbersEverywhere) {
    Random random(0);
    EXPECT_EQ(random.bits(), 0xe220a8397b1dcdafU);
    EXPECT_EQ(random.bits(), 0x6e789e6aa1b965f4U);
}

TEST(Random, CoversAClosedRangeEvenly) {
    Random random(1);
    std::map<int, int> counts;
    for (int i = 0; i < 7000; ++i) {
        ++counts[random.between(-3, 3)];
    }
    for (int value = -3; value <= 3; ++value) {
        EXPECT_NEAR(counts[value], 1000, 120);
    }
    EXPECT_EQ(counts.size(), 7U);
    // This range holds 2^32 values, more than an int can count, so its width does not fit the type
    // of its ends.
    EXPECT_NE(random.between(INT_MIN, INT_MAX), random.between(INT_MIN, INT_MAX));
}

} // namespace
} // namespace platform
