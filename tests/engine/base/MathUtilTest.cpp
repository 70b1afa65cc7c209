/*
 * Checks the engine's small maths helpers, mainly at the edges where plain arithmetic would give
 * NaN, overshoot or undefined results. Normalize and IsZero treat very short vectors as zero, and
 * ProjectOnPlane falls back to its input when there is no normal. The interpolation helpers stop
 * at their end values, and TruncateToInt has a defined result for any kind of float tried here.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/MathUtil.h"

namespace {

using engine::IsZero;
using engine::Normalize;

// The threshold is a length of 1e-5, the same line that IsZero draws with a squared length of
// 1e-10. Below it the result is the zero vector, not a division by almost nothing.
TEST(MathUtil, NormalizeGivesZeroAtOrBelowTheLengthThreshold) {
    EXPECT_EQ(Normalize(glm::vec3(0.0f)), glm::vec3(0.0f));
    EXPECT_EQ(Normalize(glm::vec3(0.000009f, 0.0f, 0.0f)), glm::vec3(0.0f));
    // Both parts count: the length is about 0.00000707, still under the threshold.
    EXPECT_EQ(Normalize(glm::vec4(0.0f, 0.0f, 0.000005f, 0.000005f)), glm::vec4(0.0f));

    const glm::vec3 justAbove = Normalize(glm::vec3(0.0f, 0.00002f, 0.0f));
    EXPECT_NEAR(justAbove.y, 1.0f, 1e-6f);
    const glm::vec3 v = Normalize(glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_NEAR(v.x, 0.6f, 1e-6f);
    EXPECT_NEAR(v.z, 0.8f, 1e-6f);
    const glm::vec4 q = Normalize(glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(q.w, 0.5f, 1e-6f);
    EXPECT_NEAR(Normalize(glm::vec2(0.0f, -2.0f)).y, -1.0f, 1e-6f);
}

TEST(MathUtil, IsZeroUsesSquaredLengthBelow1em10) {
    EXPECT_TRUE(IsZero(glm::vec3(0.0f)));
    EXPECT_TRUE(IsZero(glm::vec3(0.000009f, 0.0f, 0.0f)));   // 8.1e-11
    EXPECT_FALSE(IsZero(glm::vec3(0.000011f, 0.0f, 0.0f)));  // 1.21e-10
    EXPECT_FALSE(IsZero(glm::vec2(0.0f, 0.001f)));
    EXPECT_TRUE(IsZero(glm::vec4(0.0f)));
}

TEST(MathUtil, ProjectOnPlaneRemovesTheNormalComponent) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(engine::ProjectOnPlane(glm::vec3(1.0f, 5.0f, -2.0f), up),
              glm::vec3(1.0f, 0.0f, -2.0f));
    // The normal's length does not matter.
    EXPECT_EQ(engine::ProjectOnPlane(glm::vec3(1.0f, 5.0f, -2.0f), up * 3.0f),
              glm::vec3(1.0f, 0.0f, -2.0f));
    // A straight-up vector has nothing left on the ground.
    EXPECT_TRUE(IsZero(engine::ProjectOnPlane(glm::vec3(0.0f, 2.0f, 0.0f), up)));
    // No normal, no projection.
    EXPECT_EQ(engine::ProjectOnPlane(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.0f)),
              glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(MathUtil, ClampLerpAndMoveTowards) {
    EXPECT_EQ(engine::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(engine::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(engine::Clamp01(glm::vec3(-1.0f, 0.25f, 2.0f)), glm::vec3(0.0f, 0.25f, 1.0f));
    EXPECT_EQ(engine::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // The factor is clamped to 1, so the result is the end value 4 and not the extrapolated 8.
    EXPECT_EQ(engine::Lerp(2.0f, 4.0f, 3.0f), 4.0f);

    EXPECT_EQ(engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(engine::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Only 1 is left to go, so the step of 3 ends on the target instead of at 12.
    EXPECT_EQ(engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step does not push the value away from the target.
    EXPECT_EQ(engine::MoveTowards(5.0f, 10.0f, -1.0f), 5.0f);
    const glm::vec3 step = engine::MoveTowards(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 4.0f);
    EXPECT_EQ(step, glm::vec3(0.0f, 0.0f, 4.0f));
    // With start and target equal there is no direction, and dividing by the zero distance would
    // give NaN.
    EXPECT_EQ(engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f), 0.5f), glm::vec3(1.0f));
}

// In C++ converting NaN or an out-of-range float to int is undefined, so these cases need fixed
// answers: 3e9 is above the int maximum and gives that maximum, and NaN gives 0.
TEST(MathUtil, TruncateToIntGoesTowardZeroAndSaturates) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.999f, 0},
        {-0.5f, 0},
        {7.0f, 7},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::TruncateToInt(c.value), c.expected) << c.value;
    }
}

}  // namespace
