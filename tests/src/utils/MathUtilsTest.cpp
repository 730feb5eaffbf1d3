/*
 * Pins the numeric behaviour of the MathUtils helpers through fixed inputs and hand-known results.
 * Most checks use EXPECT_DOUBLE_EQ, which allows a few units in the last place; the diagonal test
 * uses an absolute tolerance instead. No state is shared, so the tests can run in any order.
 */
#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using utils::MathUtils;

TEST(MathUtilsTest, EuclideanDistance) {
    EXPECT_DOUBLE_EQ(MathUtils::EuclideanDistance({3, -2}, {3, -2}), 0.0);
    EXPECT_DOUBLE_EQ(MathUtils::EuclideanDistance({0, 0}, {3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(MathUtils::EuclideanDistance({3, 4}, {0, 0}), 5.0);
    EXPECT_DOUBLE_EQ(MathUtils::EuclideanDistance({-1, -1}, {2, 3}), 5.0);
}

TEST(MathUtilsTest, LerpRunsFromAToBAndBeyond) {
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(2, 10, 0), 2);
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(2, 10, 1), 10);
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(2, 10, 0.25), 4);
    // The factor isn't clamped to 0..1: 2 + (10 - 2) * -0.5 gives -2.
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(2, 10, -0.5), -2);
}

TEST(MathUtilsTest, DegreesOfRadians) {
    const std::pair<double, double> cases[] = {
        {0.0, 0.0}, {MathUtils::PI, 180.0}, {-MathUtils::PI / 2, -90.0},
        {MathUtils::PI / 4, 45.0}, {1.0, 57.29577951308232},
    };
    for (const auto& [radians, degrees] : cases) {
        EXPECT_DOUBLE_EQ(MathUtils::Degrees(radians), degrees) << radians;
    }
}

TEST(MathUtilsTest, OnlyADiagonalIsShortenedByTheSquareRootOfTwo) {
    // The components are scaled, not normalised: {2, -4} keeps its ratio and becomes about {1.414,
    // -2.828}. A direction with a zero component must come back unchanged.
    constexpr double HALF_ROOT = 0.7071067811865475;
    const struct {
        quorl::Point direction;
        quorl::Point shortened;
    } cases[] = {
        {{1, 1}, {HALF_ROOT, HALF_ROOT}},
        {{-1, 1}, {-HALF_ROOT, HALF_ROOT}},
        {{2, -4}, {2 * HALF_ROOT, -4 * HALF_ROOT}},
        {{1, 0}, {1, 0}},
        {{0, -3}, {0, -3}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        const quorl::Point got = MathUtils::ShortenDiagonal(c.direction);
        EXPECT_NEAR(got.x, c.shortened.x, 1e-15) << c.direction.x << ", " << c.direction.y;
        EXPECT_NEAR(got.y, c.shortened.y, 1e-15) << c.direction.x << ", " << c.direction.y;
    }
}

} // namespace
