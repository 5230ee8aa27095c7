/*
 * Pins down the random generator, so that a seed replays the same game anywhere. One part compares
 * the standard engine and a recorded sequence with fixed values; the other checks reseeding, range
 * limits and spread over many draws. The kinds of draw share one stream, so their order is part of
 * what is recorded.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <vector>

using engine::Random;

namespace {
// Seed 42: eight dice (nextInt(1, 6)), three rand(), one nextFloat().
const std::vector<int> kExpectedInts = {1, 3, 5, 1, 6, 3, 5, 1};
// Valid just after the eight dice have been drawn, as they come from the same stream.
const std::vector<int> kExpectedRands = {588140155, 838100336, 26591798};
constexpr float kExpectedFloat = 0.523705542f;
}  // namespace

TEST(Random, TheUnderlyingEngineIsTheStandardsMersenneTwister) {
    // The standard fixes this value: the 10000th output of a default-seeded mt19937_64.
    std::mt19937_64 reference;
    // Skips 9999 outputs, so the next call gives the 10000th.
    reference.discard(9999);
    EXPECT_EQ(reference(), 9981545732273789042ull);
}

TEST(Random, ASeedGivesTheSameGameOnEveryMachine) {
    // Recorded once; any change of algorithm or mapping changes every seeded game.
    Random random(42);
    // The draws must keep this order and number; one draw more or less would shift the values
    // after it.
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(random.nextInt(1, 6));
    std::vector<int> rands;
    for (int i = 0; i < 3; ++i)
        rands.push_back(random.rand());
    float f = random.nextFloat();
    EXPECT_EQ(ints, kExpectedInts);
    EXPECT_EQ(rands, kExpectedRands);
    EXPECT_FLOAT_EQ(f, kExpectedFloat);
}

TEST(Random, ReseedingRepeatsTheSequence) {
    Random random(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(random.nextInt(0, 1000));
    // Seeding again starts from the beginning, however many numbers were drawn before.
    random.seed(7);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(random.nextInt(0, 1000), first[i]);
    random.seed(8);
    std::vector<int> other;
    for (int i = 0; i < 100; ++i)
        other.push_back(random.nextInt(0, 1000));
    EXPECT_NE(first, other);
}

TEST(Random, RangesAreInclusiveAndCovered) {
    struct Case {
        int lo = 0;
        int hi = 0;
    };
    Random random(1);
    // Includes a range of one value, the full int range, whose width doesn't fit an int, and a
    // reversed range, which must give its first bound.
    for (Case c : {Case{1, 6}, Case{0, 1}, Case{-3, 3}, Case{5, 5}, Case{INT_MIN, INT_MAX}, Case{9, 2}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.nextInt(c.lo, c.hi);
            if (c.hi < c.lo) {
                ASSERT_EQ(v, c.lo);
                continue;
            }
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // Coverage is checked for narrow ranges only, where 2000 draws will meet every value. The
        // subtraction is done in long long because INT_MAX - INT_MIN overflows an int.
        if (c.hi >= c.lo && static_cast<long long>(c.hi) - c.lo < 100) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.hi) - c.lo + 1) << c.lo;
        }
    }
}

TEST(Random, FloatsAndRandStayInTheirRanges) {
    Random random(3);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float f = random.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        sum += f;
        int r = random.rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, Random::kRandMax);
    }
    // The mean of 100000 even draws strays from 0.5 by about 0.001, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}
