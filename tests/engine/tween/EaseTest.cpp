/*
 * Checks the curves behind Evaluate in four ways: chosen points against known values, exact ends
 * with clamping, absence of jumps, and the peaks of the elastic and bounce curves. The end and
 * jump tests walk kAllEases, so a curve left out of that list is not covered by them.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

const std::vector<Ease> kAllEases = {
    Ease::Default,     Ease::Linear,     Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::OutCircular, Ease::OutElastic, Ease::OutBounce,
};

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPoints) {
    // Out-circular is sqrt(1 - (t - 1)^2), which at t = 0.5 gives sqrt(0.75), or sqrt(3) / 2.
    const float sqrt3Over2 = std::sqrt(3.0f) / 2.0f;
    const EasePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Default, 0.5f, 0.75f},  // the default is out-quadratic
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutCircular, 0.5f, sqrt3Over2},
        // 1 + 2^(-10t) sin((t - 0.075) 2pi / 0.3): a crest at 0.15, crossings at 0.075, 0.225.
        {Ease::OutElastic, 0.075f, 1.0f},
        {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},
        {Ease::OutElastic, 0.225f, 1.0f},
        // Bounce: one point on each of the four arcs.
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 2.25f / 2.75f, 0.9375f},
        {Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(Ease, EveryCurveStartsAndEndsExactlyAndClampsOutsideTheRange) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN compares false with everything, so a clamp built only from t < 0 and t > 1 would let
        // it through; the expected answer is the start value.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
    }
}

// A wrong constant in a piecewise or periodic curve shows up as a jump.
TEST(Ease, EveryCurveIsContinuous) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        float previous = Evaluate(ease, 0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
            // The limit suits the step size: out-circular is steepest at its start, where the
            // first step gives sqrt(1 - 0.999^2), about 0.0447. Coarser steps would fail on a
            // correct curve.
            ASSERT_LT(std::fabs(value - previous), 0.05f) << "at step " << i;
            previous = value;
        }
    }
}

TEST(Ease, OutElasticOvershootsAndOutBounceStaysWithinRange) {
    float elasticMax = 0.0f;
    float bounceMax = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
        bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
    }
    // The crest at t = 0.15 is 1 + 2^-1.5, about 1.354, so 1.3 is passed only if the overshoot is
    // really there.
    EXPECT_GT(elasticMax, 1.3f);
    // The small margin allows for rounding where the arcs touch 1.
    EXPECT_LE(bounceMax, 1.0f + 1e-6f);
}

}  // namespace
