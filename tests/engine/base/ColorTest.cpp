/*
 * Checks colour blending, comparison, vector conversion and hex parsing. Exact equality is used
 * where a result must be reproduced bit for bit, and the tolerant comparison where arithmetic may
 * round.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Color;

TEST(ColorTest, LerpIsPerComponentWithAClampedFactor) {
    const Color from{0.0f, 0.2f, 1.0f, 0.0f};
    const Color to{1.0f, 0.4f, 0.0f, 1.0f};
    const Color half = engine::Lerp(from, to, 0.5f);
    EXPECT_TRUE(engine::NearlyEqual(half, Color{0.5f, 0.3f, 0.5f, 0.5f}));
    // Factors outside 0 to 1 must return the end colours exactly, not values that are merely
    // close.
    EXPECT_EQ(engine::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(engine::Lerp(from, to, 2.0f), to);
    // The unclamped form extrapolates and leaves components outside 0 to 1: blue goes 1 + 2 * (0 -
    // 1) = -1.
    EXPECT_TRUE(
        engine::NearlyEqual(engine::LerpUnclamped(from, to, 2.0f), Color{2.0f, 0.6f, -1.0f, 2.0f}));
}

TEST(ColorTest, NearlyEqualUsesTheSumOfSquaredDifferences) {
    const Color clear = Color::Clear();
    EXPECT_TRUE(engine::NearlyEqual(clear, Color{0.0f, 0.0f, 0.0f, 0.0f}));
    // 4 * (4e-6)^2 = 6.4e-11 < 1e-10, but 4 * (6e-6)^2 = 1.44e-10 is not.
    EXPECT_TRUE(engine::NearlyEqual(clear, Color{4e-6f, 4e-6f, 4e-6f, 4e-6f}));
    EXPECT_FALSE(engine::NearlyEqual(clear, Color{6e-6f, 6e-6f, 6e-6f, 6e-6f}));
    EXPECT_FALSE(engine::NearlyEqual(clear, Color::Black()));  // alpha differs
    EXPECT_NE(Color::Black(), Color::Clear());
    EXPECT_EQ(Color{}, Color::Black());
}

TEST(ColorTest, ConvertsToAndFromVec4) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(c.ToVec4(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color::FromVec4(c.ToVec4()), c);
}

TEST(ColorTest, ParsesHexColours) {
    const Color green = Color::FromHex("#7BD389");
    // 7B, D3 and 89 are 123, 211 and 137, each divided by 255. Without a fourth pair alpha is 1.
    EXPECT_FLOAT_EQ(green.r, 123.0f / 255.0f);
    EXPECT_FLOAT_EQ(green.g, 211.0f / 255.0f);
    EXPECT_FLOAT_EQ(green.b, 137.0f / 255.0f);
    EXPECT_EQ(green.a, 1.0f);
    EXPECT_EQ(Color::FromHex("7bd389"), green);
    EXPECT_EQ(Color::FromHex("#FFFFFF80").a, 128.0f / 255.0f);
    EXPECT_EQ(Color::FromHex("#000000"), Color::Black());

    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "#12 456", "##123456"}) {
        EXPECT_FALSE(Color::ParseHex(bad).has_value()) << bad;
    }
    const QuietLog quiet;
    // ParseHex reports bad text as an empty optional; FromHex instead returns white and logs the
    // text.
    EXPECT_EQ(Color::FromHex("#12345Z"), Color::White());
    EXPECT_TRUE(engine::Log::Contains("#12345Z"));
}

}  // namespace
