/*
 * Checks how Gradient::Evaluate turns a time into a colour: a linear blend between neighbouring
 * keys, the end colours held outside them, and a sharp step where two keys share a time. Each test
 * builds its own Gradient from time and colour pairs. Blended results are compared through Near,
 * which allows for rounding and puts the actual channels into the failure message.
 */
#include <gtest/gtest.h>

#include "engine/base/Gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
    if (engine::NearlyEqual(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "RGBA(" << actual.r << ", " << actual.g << ", "
                                         << actual.b << ", " << actual.a << ")";
}

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Alpha is 0 here and 1 in the other two colours, so a blend toward blue also shows that alpha is
// interpolated: halfway from green it must be 0.5.
const Color kBlue{0.0f, 0.0f, 1.0f, 0.0f};

TEST(GradientTest, BlendsLinearlyBetweenNeighbouringKeys) {
    // Given out of order on purpose.
    const Gradient gradient({{1.0f, kBlue}, {0.0f, kRed}, {0.5f, kGreen}});
    EXPECT_TRUE(Near(gradient.Evaluate(0.0f), kRed));
    EXPECT_TRUE(Near(gradient.Evaluate(0.25f), Color{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), kGreen));
    EXPECT_TRUE(Near(gradient.Evaluate(0.75f), Color{0.0f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(gradient.Evaluate(1.0f), kBlue));
}

TEST(GradientTest, ClampsTimeAndHoldsTheEndKeys) {
    const Gradient gradient({{0.2f, kRed}, {0.8f, kGreen}});
    EXPECT_TRUE(Near(gradient.Evaluate(-3.0f), kRed));
    EXPECT_TRUE(Near(gradient.Evaluate(0.1f), kRed));
    // The blend factor is relative to the two keys: (0.5 - 0.2) / (0.8 - 0.2) = 0.5.
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), Color{0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(gradient.Evaluate(0.9f), kGreen));
    EXPECT_TRUE(Near(gradient.Evaluate(7.0f), kGreen));
}

TEST(GradientTest, OneKeyIsConstantAndNoKeysIsWhite) {
    const Gradient single({{0.3f, kGreen}});
    for (const float t : {0.0f, 0.3f, 0.6f, 1.0f}) {
        EXPECT_TRUE(Near(single.Evaluate(t), kGreen)) << t;
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

TEST(GradientTest, KeysAtOneTimeMakeAHardEdge) {
    const Gradient gradient({{0.0f, kRed}, {0.5f, kRed}, {0.5f, kBlue}, {1.0f, kBlue}});
    EXPECT_TRUE(Near(gradient.Evaluate(0.49f), kRed));
    // At the shared time the key given later wins. The two keys are zero apart, so a blend between
    // them would divide by zero.
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), kBlue));
    EXPECT_TRUE(Near(gradient.Evaluate(0.51f), kBlue));
}

}  // namespace
