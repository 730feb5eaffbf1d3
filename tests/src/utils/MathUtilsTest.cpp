#include "utils/MathUtils.h"

#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(2, 10, -0.5), -2);
}

} // namespace
