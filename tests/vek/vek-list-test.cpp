/*
 * Pins down a list whose positions start at 1. Looking for what is not there gives 0 or an empty
 * result, null is not stored, and iteration sees changes made on the way.
 */
#include "vek/vek-list.h"

#include <gmock/gmock.h>

#include <memory>

namespace quorble {
namespace {

using testing::ElementsAre;
using testing::Pair;

std::vector<int> contents(const VEKList<int>& list) {
    std::vector<int> values;
    std::ranges::copy(list, std::back_inserter(values));
    return values;
}

TEST(VEKList, CountsFromOneAndRemovesTheFirstEqualElement) {
    VEKList<int> list{5, 6, 7, 6, 8, 9};
    EXPECT_EQ(list.indexOf(6), 2);
    EXPECT_EQ(list.objectAtIndex(3), 7);
    // Leaves 5, 7, 6, 8, 9. The two pops then take the ends, so position 3 is the 8.
    list.remove(6);
    EXPECT_EQ(list.popFirst(), 5);
    EXPECT_EQ(list.pop(), 9);
    list.removeObjectAtIndex(3);
    EXPECT_THAT(contents(list), ElementsAre(7, 6));
    EXPECT_EQ(list.getLast(), 6);
}

TEST(VEKList, WhatIsNotThereGivesNothingAndChangesNothing) {
    VEKList<int> list{5, 6, 7};
    EXPECT_EQ(list.indexOf(1), 0);
    list.remove(1);
    for (const int position : {-1, 0, 4}) {
        EXPECT_FALSE(list.objectAtIndex(position));
        list.removeObjectAtIndex(position);
    }
    EXPECT_THAT(contents(list), ElementsAre(5, 6, 7));
    list.clear();
    EXPECT_FALSE(list.pop() || list.popFirst() || list.getLast());
}

TEST(VEKList, NeverHoldsANullPointer) {
    int value = 0;
    // The list ends at the first null. Merely skipping it would give a length of 3.
    EXPECT_EQ((VEKList<int*>{&value, &value, nullptr, &value}).length(), 2);
    VEKList<std::unique_ptr<int>> owners;
    owners.push(std::make_unique<int>(3));
    owners.push(nullptr);
    EXPECT_EQ(*owners.pop().value(), 3);
}

TEST(VEKList, IterationReadsTheLiveListByPosition) {
    VEKList<int> list{10, 20, 30};
    std::vector<std::pair<int, int>> seen;
    for (const auto [position, value] : list.iterate()) {
        seen.emplace_back(position, value);
        if (value == 10) {
            // The list is now 20, 30, 40 after the add below, and position 2 reads 30. The 20 has
            // moved to position 1, which is already done, so it is passed over.
            list.remove(10);
            list.add(40);
        }
    }
    EXPECT_THAT(seen, ElementsAre(Pair(1, 10), Pair(2, 30), Pair(3, 40)));
}

} // namespace
} // namespace quorble
