/*
 * Checks the properties callers can rely on in PerlinNoise without fixing particular values
 * between lattice points: 0.5 at whole coordinates, results within 0 to 1, no jumps at cell edges,
 * and the same output for the same input. The tests sample it over grids of coordinates, and the
 * last one feeds it NaN, infinity and huge numbers.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/Noise.h"

namespace {

using engine::PerlinNoise;

TEST(PerlinNoise, IsExactlyHalfAtLatticePoints) {
    // The range passes 256 in both directions, so the point where the table repeats is covered
    // too.
    for (int x = -300; x <= 300; x += 7) {
        for (int y = -20; y <= 20; ++y) {
            ASSERT_EQ(PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f)
                << x << ", " << y;
        }
    }
}

TEST(PerlinNoise, StaysIn0To1AndUsesMostOfTheRange) {
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    int count = 0;
    // The steps do not divide a cell evenly, so the samples fall at many different positions
    // inside the cells and not just on lattice points.
    for (float x = -20.0f; x < 20.0f; x += 0.173f) {
        for (float y = -20.0f; y < 20.0f; y += 0.131f) {
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            sum += n;
            ++count;
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_NEAR(sum / count, 0.5, 0.05);
}

TEST(PerlinNoise, IsContinuousIncludingAcrossCellEdges) {
    // Small steps give small changes, also when the step crosses an integer line.
    const float step = 1e-3f;
    for (float y = -3.0f; y < 3.0f; y += 0.37f) {
        for (float x = -3.0f; x <= 3.0f; x += 1.0f) {
            // The two samples lie 0.002 apart on either side of a whole x, so a mismatch between
            // neighbouring cells would show as a jump.
            const float below = PerlinNoise(x - step, y);
            const float above = PerlinNoise(x + step, y);
            EXPECT_NEAR(below, above, 0.01f) << x << ", " << y;
            // The arguments are swapped to test the edges in the other direction.
            const float left = PerlinNoise(y, x - step);
            const float right = PerlinNoise(y, x + step);
            EXPECT_NEAR(left, right, 0.01f) << y << ", " << x;
        }
    }
}

TEST(PerlinNoise, IsDeterministicAndNotConstant) {
    EXPECT_EQ(PerlinNoise(3.7f, -1.25f), PerlinNoise(3.7f, -1.25f));
    EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(1.5f, 0.5f));
    // The table repeats every 256 cells.
    EXPECT_NEAR(PerlinNoise(0.3f, 0.6f), PerlinNoise(256.3f, 0.6f), 1e-4f);
}

TEST(PerlinNoise, OddInputGivesTheMidValue) {
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(0.5f, std::numeric_limits<float>::infinity()), 0.5f);
    const float huge = PerlinNoise(3e30f, -3e30f);  // no integer overflow
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 1.0f);
}

}  // namespace
