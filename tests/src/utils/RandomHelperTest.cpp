#include "utils/RandomHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using levelgen::AABB;

// Expected draws below were worked out by hand from the engine (state = state * 16807 mod
// 2147483647) and the scaling formula, not by any standard library's distribution.

TEST(RandomHelperTest, SeedIsTakenModuloTheEngineModulusAndNeverZero) {
    struct Case {
        std::uint32_t seed;
        std::vector<int> diceRolls; // RandomInteger(1, 6), eight times
    };
    const Case cases[] = {
        {1, {1, 1, 5, 3, 4, 2, 1, 5}},
        {2147483647, {1, 1, 5, 3, 4, 2, 1, 5}}, // the modulus itself gives 0, which becomes 1
        {0, {1, 1, 5, 3, 4, 2, 1, 5}},
        {42, {1, 4, 5, 2, 3, 2, 6, 4}},
        {2147483653u, {1, 5, 4, 5, 2, 2, 2, 1}}, // state 6
    };
    for (const Case& c : cases) {
        RandomHelper random(c.seed);
        std::vector<int> rolls;
        for (std::size_t i = 0; i < c.diceRolls.size(); ++i) {
            rolls.push_back(random.RandomInteger(1, 6));
        }
        EXPECT_EQ(rolls, c.diceRolls) << "seed " << c.seed;
    }
}

TEST(RandomHelperTest, EngineIsTheMinimalStandardGenerator) {
    // Over the widest span a draw is the engine's output minus one, so the engine shows through.
    RandomHelper random(1);
    const int span = 2147483645;
    EXPECT_EQ(random.RandomInteger(1, 1 + span), 16807);
    EXPECT_EQ(random.RandomInteger(1, 1 + span), 282475249);
    EXPECT_EQ(random.RandomInteger(1, 1 + span), 1622650073);
    for (int i = 4; i < 10000; ++i) {
        random.RandomInteger(1, 1 + span);
    }
    // The published check value of the minimal standard generator: its 10000th output from seed 1.
    EXPECT_EQ(random.RandomInteger(1, 1 + span), 1043618065);
}

TEST(RandomHelperTest, IntegerFormulaCoversRejectionNegativeAndWideRanges) {
    struct Case {
        std::uint32_t seed;
        int min;
        int max;
        std::vector<int> expected;
        const char* what;
    };
    const Case cases[] = {
        // Scaling 1 and 2^30 buckets: the third output (1622650072) is past them and drawn again.
        {1, 0, 1073741823, {16806, 282475248, 984943657, 470211271}, "rejection"},
        {7, -7, 7, {-7, 6, -3, -4, 3, 0, -3, 4}, "negative bounds"},
        {42, -5, -5 + 2147483645, {705888, 1126542217, 1579310003}, "the engine's own span"},
        {42, INT_MIN, INT_MAX, {-1020941426, 421520598, 552121542, -396237306}, "two draws per number"},
        {9, 3, 3, {3, 3, 3}, "a single value"},
    };
    for (const Case& c : cases) {
        RandomHelper random(c.seed);
        std::vector<int> values;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            values.push_back(random.RandomInteger(c.min, c.max));
        }
        EXPECT_EQ(values, c.expected) << c.what;
    }
}

TEST(RandomHelperTest, SmallRangesReachBothEndsAndNothingElse) {
    RandomHelper random(12345);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(random.RandomInteger(1, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(RandomHelperTest, BoolUsesTwoOutputsPerDraw) {
    RandomHelper random(1);
    std::vector<bool> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(random.RandomBool());
    }
    EXPECT_EQ(draws, (std::vector<bool>{true, true, true, false, false, false, true, false}));
}

// The floor layout reseeds the runtime's rand; the room contents must not follow that seed.
TEST(RandomHelperTest, IndependentOfTheRuntimesRand) {
    RandomHelper plain(99);
    RandomHelper interleaved(99);
    std::vector<int> expected;
    std::vector<int> drawn;
    for (unsigned seed = 0; seed < 20; ++seed) {
        expected.push_back(plain.RandomInteger(0, 1000));
        std::srand(seed);
        drawn.push_back(interleaved.RandomInteger(0, 1000));
    }
    EXPECT_EQ(drawn, expected);

    // Nor does drawing here move rand on.
    std::srand(4711);
    const int first = std::rand();
    std::srand(4711);
    for (int i = 0; i < 20; ++i) {
        interleaved.RandomInteger(0, 1000);
        RandomHelper::Instance().RandomBool();
    }
    EXPECT_EQ(std::rand(), first);
}

TEST(RandomHelperTest, UnseededHelperSeedsItselfAtItsFirstDraw) {
    // Over the widest span a draw is the engine's output minus one: an engine left at state 0
    // would give -1 every time.
    RandomHelper random;
    const int span = 2147483645;
    std::set<int> values;
    for (int i = 0; i < 10; ++i) {
        const int value = random.RandomInteger(0, span);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, span);
        values.insert(value);
    }
    EXPECT_GT(values.size(), 1U);
}

bool IsNoPlace(const quorl::Point& p) { return p.x == RandomHelper::NO_PLACE && p.y == RandomHelper::NO_PLACE; }

TEST(RandomHelperTest, FirstPlaceInAnEmptyRoomIsTakenAtOnce) {
    RandomHelper random(3);
    RandomHelper replay(3);
    std::vector<AABB> used;
    const quorl::Point p = random.RandomPositionBasedOnAABBIntersection(used, 1, 1, 16, 16, 1);
    ASSERT_EQ(used.size(), 1U);
    EXPECT_EQ(p.x, used[0].x);
    EXPECT_EQ(p.y, used[0].y);
    EXPECT_EQ(used[0].width, 1);
    EXPECT_EQ(used[0].height, 1);
    // x is drawn first, then y.
    EXPECT_EQ(p.x, replay.RandomInteger(-8, 7) + 0.5);
    EXPECT_EQ(p.y, replay.RandomInteger(-8, 7) + 0.5);
}

TEST(RandomHelperTest, PositionsOfOddSizesSitOnHalfTilesWithinTheirBounds) {
    struct Case {
        int width;
        int height;
        int rangeX;
        int rangeY;
        double minX, maxX, minY, maxY; // every value in between, in steps of one, must turn up
    };
    const Case cases[] = {
        {1, 1, 16, 16, -7.5, 7.5, -7.5, 7.5},
        {2, 2, 14, 14, -7, 6, -7, 6},
        {1, 2, 16, 15, -7.5, 7.5, -7, 6},
        {3, 1, 13, 2, -5.5, 5.5, -0.5, 0.5}, // an odd range: 13 / 2 truncates to 6
    };
    RandomHelper random(2718);
    for (const Case& c : cases) {
        std::set<double> xs;
        std::set<double> ys;
        for (int i = 0; i < 2000; ++i) {
            std::vector<AABB> used;
            const quorl::Point p = random.RandomPositionBasedOnAABBIntersection(used, c.width, c.height, c.rangeX,
                                                                                c.rangeY, 1);
            xs.insert(p.x);
            ys.insert(p.y);
        }
        std::set<double> expectedXs;
        for (double x = c.minX; x <= c.maxX; x += 1) {
            expectedXs.insert(x);
        }
        std::set<double> expectedYs;
        for (double y = c.minY; y <= c.maxY; y += 1) {
            expectedYs.insert(y);
        }
        EXPECT_EQ(xs, expectedXs) << c.width << " by " << c.height;
        EXPECT_EQ(ys, expectedYs) << c.width << " by " << c.height;
    }
}

TEST(RandomHelperTest, BoxesThatOnlyTouchAreFree) {
    // A 2 by 2 room range holds four 1 by 1 places; all of them can be filled edge to edge.
    RandomHelper random(77);
    std::vector<AABB> used;
    for (int placed = 0; placed < 4; ++placed) {
        const quorl::Point p = random.RandomPositionBasedOnAABBIntersection(used, 1, 1, 2, 2, 1000);
        ASSERT_FALSE(IsNoPlace(p)) << "place " << placed;
    }
    std::set<std::pair<double, double>> corners;
    for (const AABB& box : used) {
        corners.insert({box.x, box.y});
    }
    EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}));
}

TEST(RandomHelperTest, FullRoomOrNoAttemptsGiveTheNoPlacePointAndKeepTheUsedBoxes) {
    struct Case {
        int attempts;
        std::vector<AABB> used;
        const char* what;
    };
    const Case cases[] = {
        {25, {AABB(-8, -8, 16, 16)}, "the whole room taken"},
        {0, {}, "no attempts"},
        {-3, {AABB(5, 5, 1, 1)}, "negative attempts"},
    };
    for (const Case& c : cases) {
        RandomHelper random(5);
        std::vector<AABB> used = c.used;
        const quorl::Point p = random.RandomPositionBasedOnAABBIntersection(used, 1, 1, 16, 16, c.attempts);
        EXPECT_TRUE(IsNoPlace(p)) << c.what;
        EXPECT_EQ(p.x, 2147483647.0);
        ASSERT_EQ(used.size(), c.used.size()) << c.what;
        for (std::size_t i = 0; i < used.size(); ++i) {
            EXPECT_EQ(used[i].x, c.used[i].x);
            EXPECT_EQ(used[i].width, c.used[i].width);
        }
    }
}

TEST(RandomHelperTest, PlacedBoxesNeverOverlap) {
    RandomHelper random(31337);
    std::vector<AABB> used;
    for (int i = 0; i < 40; ++i) {
        random.RandomPositionBasedOnAABBIntersection(used, 2, 2, 14, 14, 10);
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        for (std::size_t j = i + 1; j < used.size(); ++j) {
            EXPECT_FALSE(used[i].Intersects(used[j])) << i << " and " << j;
        }
    }
    EXPECT_GT(used.size(), 5U);
}

} // namespace
