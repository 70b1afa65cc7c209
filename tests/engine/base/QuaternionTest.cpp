#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Quaternion.h"

namespace {

using engine::QuatFromEuler;
using engine::QuatToEuler;

const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = 1e-5f) {
    const float distance = glm::length(actual - expected);
    if (distance <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << distance
           << " from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: the same images of all three axes (q and -q both pass).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                        float tolerance = 1e-4f) {
    for (const glm::vec3& axis : {kRight, kUp, kForward}) {
        const ::testing::AssertionResult result = Near(a * axis, b * axis, tolerance);
        if (!result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

bool HasNaN(const glm::quat& q) {
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}

TEST(QuaternionEuler, SingleAxisAnglesTurnTheLeftHandedWay) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Case cases[] = {
        // Positive pitch tips forward down, positive yaw turns forward right.
        {{90.0f, 0.0f, 0.0f}, kForward, {0.0f, -1.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, kUp, {0.0f, 0.0f, 1.0f}},
        {{30.0f, 0.0f, 0.0f}, kForward, {0.0f, -0.5f, 0.8660254f}},
        {{0.0f, 90.0f, 0.0f}, kForward, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 90.0f, 0.0f}, kRight, {0.0f, 0.0f, -1.0f}},
        {{0.0f, -90.0f, 0.0f}, kForward, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, kForward, {0.0f, 0.0f, -1.0f}},
        // Positive roll turns right toward up.
        {{0.0f, 0.0f, 90.0f}, kRight, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 90.0f}, kUp, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.input, c.expected))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(QuaternionEuler, OrderIsRollThenPitchThenYaw) {
    // Roll 90 puts right onto up; pitch 90 then carries up onto forward; yaw 90 turns
    // forward onto right. Any other order lands elsewhere.
    EXPECT_TRUE(Near(QuatFromEuler({90.0f, 90.0f, 90.0f}) * kRight, kRight));
    // Pitch down 90 then yaw 90: forward points straight down whatever the yaw.
    EXPECT_TRUE(Near(QuatFromEuler({90.0f, 90.0f, 0.0f}) * kForward, {0.0f, -1.0f, 0.0f}));
    const glm::quat composed = engine::AngleAxis(40.0f, kUp) * engine::AngleAxis(25.0f, kRight) *
                               engine::AngleAxis(-70.0f, kForward);
    EXPECT_TRUE(SameRotation(QuatFromEuler({25.0f, 40.0f, -70.0f}), composed));
}

TEST(QuaternionEuler, RoundTripGivesTheSameRotationWithAnglesIn0To360) {
    std::vector<glm::vec3> angles = {
        {0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f},     {-10.0f, -20.0f, -30.0f},
        {45.0f, 180.0f, 0.0f},   {89.0f, 10.0f, 20.0f},     {90.0f, 30.0f, 0.0f},
        {90.0f, 30.0f, 40.0f},   {-90.0f, 200.0f, 15.0f},   {89.999f, 123.0f, 45.0f},
        {135.0f, 45.0f, 270.0f}, {200.0f, 370.0f, -725.0f}, {0.0f, 359.9f, 0.0f},
        {-0.0001f, 0.0f, 0.0f},  {30.0f, 0.0f, 180.0f},     {270.0f, 90.0f, 90.0f},
    };
    for (const glm::vec3& e : angles) {
        const glm::quat q = QuatFromEuler(e);
        const glm::vec3 back = QuatToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f) << e.x << " " << e.y << " " << e.z;
            EXPECT_LT(back[i], 360.0f) << e.x << " " << e.y << " " << e.z;
        }
        EXPECT_TRUE(SameRotation(QuatFromEuler(back), q)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(QuaternionEuler, ToEulerReadsBackPlainAnglesAsGiven) {
    // Angles within the unambiguous range come back unchanged (negative ones wrapped), so
    // "read the angles, add an offset, set them back" works.
    struct Case {
        glm::vec3 euler;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{45.0f, 300.0f, 0.0f}, {45.0f, 300.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(QuatToEuler(QuatFromEuler(c.euler)), c.expected, 1e-3f));
    }
    // A raw, unnormalised quaternion reads as its rotation; a zero one as no rotation.
    EXPECT_TRUE(Near(QuatToEuler(engine::QuatFromXYZW(0.0f, 0.0f, 0.0f, 3.0f)), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(QuatToEuler(engine::QuatFromXYZW(0.0f, 0.0f, 0.0f, 0.0f)), glm::vec3(0.0f)));
}

TEST(QuaternionRaw, ComponentsAndDotStayAsGiven) {
    const glm::quat q = engine::QuatFromXYZW(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(engine::QuatToVec4(q), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(engine::QuatToVec4(engine::QuatFromVec4({5.0f, 6.0f, 7.0f, 8.0f})),
              glm::vec4(5.0f, 6.0f, 7.0f, 8.0f));
    EXPECT_EQ(engine::Dot(q, engine::QuatFromXYZW(1.0f, 0.0f, 0.0f, 1.0f)), 5.0f);
}

TEST(LookRotation, PointsForwardAlongTheGivenDirectionWithUpKeptUp) {
    const std::vector<glm::vec3> directions = {
        {0.0f, 0.0f, 1.0f},  {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
        {3.0f, 0.0f, -4.0f}, {1.0f, 1.0f, 1.0f}, {0.2f, -0.9f, 0.1f},
    };
    for (const glm::vec3& d : directions) {
        const glm::quat q = engine::LookRotation(d, kUp);
        const glm::vec3 forward = glm::normalize(d);
        EXPECT_TRUE(Near(q * kForward, forward));
        // Right is level and on the right (forward +z has right +x); up is then as close
        // to world up as forward allows.
        const glm::vec3 right = glm::normalize(glm::cross(kUp, forward));
        EXPECT_TRUE(Near(q * kRight, right));
        EXPECT_TRUE(Near(q * kUp, glm::cross(forward, right)));
        EXPECT_GT((q * kUp).y, 0.0f);
    }
    EXPECT_TRUE(
        SameRotation(engine::LookRotation(kRight, kUp), QuatFromEuler({0.0f, 90.0f, 0.0f})));
    EXPECT_TRUE(
        SameRotation(engine::LookRotation(kForward, kUp), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

TEST(LookRotation, DegenerateInputsGiveNoNaN) {
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(SameRotation(engine::LookRotation(glm::vec3(0.0f), kUp), identity));
    EXPECT_TRUE(SameRotation(engine::LookRotation(glm::vec3(1e-9f, 0.0f, 0.0f), kUp), identity));

    // Forward along up (either way), or no up at all: forward is still honoured.
    for (const glm::vec3& d : {kUp, -kUp, glm::vec3(0.0f, 0.0f, -1.0f)}) {
        for (const glm::vec3& up : {d, glm::vec3(0.0f)}) {
            const glm::quat q = engine::LookRotation(d, up);
            ASSERT_FALSE(HasNaN(q));
            EXPECT_TRUE(Near(q * kForward, d));
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        }
    }
}

TEST(QuaternionBlend, SlerpTakesTheShortArcAndClampsTheFactor) {
    const glm::quat a = QuatFromEuler({0.0f, 10.0f, 0.0f});
    const glm::quat b = QuatFromEuler({0.0f, 100.0f, 0.0f});
    EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 0.5f), QuatFromEuler({0.0f, 55.0f, 0.0f})));
    EXPECT_TRUE(SameRotation(engine::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 2.0f), b));

    // -b is the same rotation as b; the blend must not go the long way round.
    EXPECT_TRUE(SameRotation(engine::Slerp(a, -b, 0.5f), QuatFromEuler({0.0f, 55.0f, 0.0f})));
    // 350 and 10 are 20 degrees apart through 0.
    const glm::quat c = QuatFromEuler({0.0f, 350.0f, 0.0f});
    EXPECT_TRUE(SameRotation(engine::Slerp(c, a, 0.5f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(engine::Nlerp(c, a, 0.5f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(engine::Nlerp(a, -b, 3.0f), b));
    EXPECT_NEAR(glm::length(engine::Nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
    // Equal inputs: no division by a vanishing sine.
    EXPECT_FALSE(HasNaN(engine::Slerp(a, a, 0.5f)));
    EXPECT_TRUE(SameRotation(engine::Slerp(a, a, 0.5f), a));
}

}  // namespace
