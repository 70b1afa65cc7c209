/*
 * Checks that engine::Random replays the same numbers for the same seed and that its ranges hold
 * at their limits. Most tests use a local generator with a fixed seed, so even the statistical
 * checks give the same outcome on each run. One test covers the shared generator, reached through
 * SetSeed and Global, and leaves it seeded with 99.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

using engine::Random;

// The generator is taken by reference, so each call continues the sequence where the last one
// stopped.
std::vector<std::uint32_t> Draw(Random& random, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextUInt());
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    const std::vector<std::uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));

    // The generator has already made 100 draws, so this shows that reseeding discards all earlier
    // state.
    a.Reseed(1234);
    EXPECT_EQ(Draw(a, 100), first);
}

TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
    // A saved seed must replay the same game everywhere: these values may only change
    // together with a deliberate change of generator.
    Random random(42);
    const std::vector<std::uint32_t> expected = {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu,
                                                 0x44215383u};
    EXPECT_EQ(Draw(random, 4), expected);
    Random ranged(42);
    std::vector<int> dice;
    for (int i = 0; i < 8; ++i) {
        dice.push_back(ranged.Range(6));
    }
    // The first value agrees with scaling the first draw above: 0xc2f57bd6 is about 0.76 of 2^32,
    // and 0.76 * 6 = 4.57, which truncates to 4.
    EXPECT_EQ(dice, (std::vector<int>{4, 2, 2, 1, 5, 2, 4, 5}));
}

TEST(RandomTest, GlobalFollowsSetSeed) {
    Random::SetSeed(99);
    const std::vector<std::uint32_t> first = Draw(Random::Global(), 10);
    Random::SetSeed(99);
    EXPECT_EQ(Draw(Random::Global(), 10), first);
    Random local(99);
    EXPECT_EQ(Draw(local, 10), first);
}

TEST(RandomTest, IntegerRangesStayInBoundsAndReachEveryValue) {
    Random random(5);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int value = random.Range(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (const int count : counts) {
        // The standard deviation of each count is about 29, so the margin of 150 is over five
        // times that.
        EXPECT_GT(count, 850);  // 1000 expected each
        EXPECT_LT(count, 1150);
    }
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-3, 2);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 2);
    }
    EXPECT_EQ(random.Range(1), 0);
    // The upper bound is exclusive, so these ranges are empty. An empty range returns its lower
    // bound: 0 here, and 7 for the equal and reversed pairs below.
    EXPECT_EQ(random.Range(0), 0);
    EXPECT_EQ(random.Range(-4), 0);
    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(7, 8), 7);
    // The widest span neither overflows nor leaves the range.
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit an int.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LT(random.Range(INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, FloatValuesStayInBounds) {
    Random random(11);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
        const float ranged = random.Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        // The upper end is allowed here, unlike for Value, because rounding while scaling can land
        // exactly on it.
        ASSERT_LE(ranged, 3.0f);
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
