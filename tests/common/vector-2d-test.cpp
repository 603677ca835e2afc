/*
 * Pins down rotation, perpendiculars, normalizing and limiting with small vectors whose results
 * are known.
 */
#include "common/vector-2d.h"

#include <gtest/gtest.h>

#include <numbers>

namespace quorble {
namespace {

TEST(Vector2D, RotatesFromItsOldComponents) {
    Vector2D v{2, 1};
    // Writing x before computing y from the old x would give (-1, -1) here.
    v.rotate(std::numbers::pi / 2);
    EXPECT_NEAR(v.dist({-1, 2}), 0, 1e-12);
    EXPECT_EQ(Vector2D::Perpendicular({2, 1}), (Vector2D{1, -2}));
}

TEST(Vector2D, NormalizesAllButTheZeroVector) {
    EXPECT_EQ(Vector2D::Normalize({3, -4}), (Vector2D{0.6, -0.8}));
    EXPECT_EQ(Vector2D::Normalize({}), Vector2D{});
}

TEST(Vector2D, LimitsEachComponentFromAboveOnly) {
    EXPECT_EQ(Vector2D::Limit({5, -7}, 3), (Vector2D{3, -7}));
}

} // namespace
} // namespace quorble
