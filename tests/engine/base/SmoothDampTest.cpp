#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/base/SmoothDamp.h"

namespace {

using engine::SmoothDamp;

TEST(SmoothDamp, OneStepMatchesTheFormula) {
    // smoothTime 1, dt 0.1, from 0 toward 10 at rest:
    // omega 2, x 0.2, k = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 1 / 1.22108
    // change -10, temp (0 + 2 * -10) * 0.1 = -2
    // velocity (0 - 2 * -2) * k = 4k, result 10 + (-10 - 2) * k = 10 - 12k.
    const float k = 1.0f / 1.22108f;
    float velocity = 0.0f;
    const float result = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    EXPECT_NEAR(result, 10.0f - 12.0f * k, 1e-5f);
    EXPECT_NEAR(velocity, 4.0f * k, 1e-5f);

    glm::vec3 vectorVelocity(0.0f);
    const glm::vec3 v =
        SmoothDamp(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, -10.0f), vectorVelocity, 1.0f, 0.1f);
    EXPECT_NEAR(v.x, 10.0f - 12.0f * k, 1e-5f);
    EXPECT_NEAR(v.z, -(10.0f - 12.0f * k), 1e-5f);
    EXPECT_NEAR(vectorVelocity.x, 4.0f * k, 1e-5f);
    EXPECT_EQ(v.y, 0.0f);
}

TEST(SmoothDamp, ConvergesWithoutOvershootAtFrameRate) {
    float value = 60.0f;
    float velocity = 0.0f;
    glm::vec3 position(0.0f, 5.0f, -3.0f);
    glm::vec3 positionVelocity(0.0f);
    const glm::vec3 target(4.0f, 1.0f, 2.0f);
    for (int frame = 0; frame < 600; ++frame) {
        const float next = SmoothDamp(value, 45.0f, velocity, 1.0f, 1.0f / 60.0f);
        EXPECT_LE(next, value);  // moves monotonically toward the target
        EXPECT_GE(next, 45.0f);
        value = next;
        position = SmoothDamp(position, target, positionVelocity, 0.3f, 1.0f / 60.0f);
    }
    EXPECT_NEAR(value, 45.0f, 1e-2f);
    EXPECT_NEAR(glm::length(position - target), 0.0f, 1e-4f);
}

TEST(SmoothDamp, ZeroFrameReturnsCurrentAndKeepsVelocity) {
    float velocity = 3.5f;
    EXPECT_EQ(SmoothDamp(0.1f, 7.3f, velocity, 1.0f, 0.0f), 0.1f);
    EXPECT_EQ(velocity, 3.5f);
    EXPECT_EQ(SmoothDamp(0.1f, 7.3f, velocity, 0.0f, 0.0f), 0.1f);  // no 0 * inf
    EXPECT_EQ(velocity, 3.5f);

    glm::vec3 vectorVelocity(1.0f, -2.0f, 3.0f);
    const glm::vec3 current(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(SmoothDamp(current, glm::vec3(9.0f), vectorVelocity, 0.0f, 0.0f), current);
    EXPECT_EQ(vectorVelocity, glm::vec3(1.0f, -2.0f, 3.0f));
}

TEST(SmoothDamp, ZeroSmoothTimeAndHugeStepsStayFinite) {
    float velocity = 0.0f;
    const float result = SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 0.02f);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_LE(result, 1.0f);
    velocity = 0.0f;
    EXPECT_TRUE(std::isfinite(SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 1e6f)));
}

TEST(SmoothDamp, PassingTheTargetSnapsToItAndStops) {
    // Fast toward the target and close to it: the plain formula would carry past it.
    float velocity = 100.0f;
    EXPECT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 1.0f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100.0f;
    EXPECT_EQ(SmoothDamp(-9.9f, -10.0f, velocity, 1.0f, 0.1f), -10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Moving away from the target is not an overshoot: it just decelerates.
    velocity = -30.0f;
    const float away = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    EXPECT_LT(away, 10.0f);
    EXPECT_NE(velocity, 0.0f);

    // For vectors the test is the direction past the target.
    glm::vec3 vectorVelocity(0.0f, 0.0f, 100.0f);
    const glm::vec3 target(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(SmoothDamp(glm::vec3(0.0f, 0.0f, 9.9f), target, vectorVelocity, 1.0f, 0.1f), target);
    EXPECT_EQ(vectorVelocity, glm::vec3(0.0f));

    // A sideways velocity at the target does not count as passing it.
    vectorVelocity = glm::vec3(5.0f, 0.0f, 0.0f);
    const glm::vec3 drift = SmoothDamp(target, target, vectorVelocity, 1.0f, 0.1f);
    EXPECT_GT(drift.x, 0.0f);
}

}  // namespace
