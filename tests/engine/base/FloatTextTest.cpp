/*
 * Checks the conversion between floating-point numbers and decimal text in both directions. A
 * number is first reduced to a sign, a digit string and an exponent, from which the plain and
 * exponent layouts are built; the readers turn text back into a value. A sweep over float bit
 * patterns ties the two halves together by requiring an exact round trip.
 */
#include "engine/base/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

// These tests also run against the fallback without floating <charconv> (the
// float_text_fallback_tests executable): both paths must give the same texts.
namespace {

TEST(FloatText, ShortestDigitsAndBothLayouts) {
    const struct {
        float value;
        const char* digits;
        // Power of ten of the first digit: 1500 is "15" with exponent 3, read as 1.5e3. The sign
        // is kept apart from the digits.
        int exponent;
        const char* plain;
        const char* exponentForm;
    } cases[] = {
        {0.0f, "0", 0, "0", "0e+00"},
        {12.0f, "12", 1, "12", "1.2e+01"},
        {-2.5f, "25", 0, "-2.5", "-2.5e+00"},
        {0.1f, "1", -1, "0.1", "1e-01"},
        {1.0f / 3.0f, "33333334", -1, "0.33333334", "3.3333334e-01"},
        {1500.0f, "15", 3, "1500", "1.5e+03"},
        {0.00015f, "15", -4, "0.00015", "1.5e-04"},
        {1e20f, "1", 20, "100000000000000000000", "1e+20"},
        {-2.5e-30f, "25", -30, "-0.0000000000000000000000000000025", "-2.5e-30"},
        {std::numeric_limits<float>::max(), "34028235", 38,
         "340282350000000000000000000000000000000", "3.4028235e+38"},
    };
    for (const auto& c : cases) {
        const engine::DecimalDigits number = engine::ShortestDigits(c.value);
        EXPECT_EQ(number.negative, c.value < 0) << c.plain;
        EXPECT_EQ(number.digits, c.digits) << c.plain;
        EXPECT_EQ(number.exponent, c.exponent) << c.plain;
        EXPECT_EQ(engine::PlainText(number), c.plain);
        EXPECT_EQ(engine::ExponentText(number), c.exponentForm);
    }
    // A double keeps the digits a float would drop.
    EXPECT_EQ(engine::ShortestDigits(0.1).digits, "1");
    EXPECT_EQ(engine::ShortestDigits(1.0 / 3.0).digits, "3333333333333333");
    // Widening 0.1f to double keeps the float's rounding error, so 17 digits are needed to
    // identify it.
    EXPECT_EQ(engine::ShortestDigits(static_cast<double>(0.1f)).digits, "10000000149011612");
}

// Rounding may carry into a new digit: 9.9999 to three digits is 10.0, stored as "1" with exponent
// 1 because trailing zeros are dropped.
TEST(FloatText, RoundedDigitsRoundTheExactValue) {
    const struct {
        double value;
        int significant;
        const char* digits;
        int exponent;
    } cases[] = {
        {static_cast<double>(0.1f), 9, "100000001", -1},
        {2.5, 1, "2", 0},      // the exact value is a tie: to even
        {2.675, 3, "267", 0},  // 2.67499999... as a double
        {9.9999, 3, "1", 1},
        {-123456789.0, 4, "1235", 8},
        {1e-300, 2, "1", -300},
    };
    for (const auto& c : cases) {
        const engine::DecimalDigits number = engine::RoundedDigits(c.value, c.significant);
        EXPECT_EQ(number.digits, c.digits) << c.value;
        EXPECT_EQ(number.exponent, c.exponent) << c.value;
        EXPECT_EQ(number.negative, c.value < 0) << c.value;
    }
}

TEST(FloatText, ShortestTextReadsBackBitExact) {
    int checked = 0;
    // The counter has 64 bits because a 32-bit one would wrap and never exceed the limit. The step
    // visits about 107,000 patterns spread over both signs and the whole exponent range.
    for (std::uint64_t bits = 1; bits <= 0xFFFFFFFFu; bits += 40009) {
        const std::uint32_t pattern = static_cast<std::uint32_t>(bits);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL) {
            continue;
        }
        const engine::DecimalDigits number = engine::ShortestDigits(value);
        for (const std::string& text : {engine::PlainText(number), engine::ExponentText(number)}) {
            const std::optional<float> back = engine::ReadFloat(text);
            ASSERT_TRUE(back.has_value()) << text;
            std::uint32_t backBits = 0;
            std::memcpy(&backBits, &*back, sizeof backBits);
            // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
            ASSERT_EQ(backBits, pattern) << text;
        }
        ++checked;
    }
    // Guards against a sweep that passes because it skipped nearly everything; infinities, NaNs
    // and subnormals take up under 2% of the patterns.
    EXPECT_GT(checked, 100000);
}

TEST(FloatText, ReadsWholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        double value;
    } accepted[] = {
        {"150", 150.0},
        {"-4.5", -4.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1e-3", 0.001},
        {"2E+2", 200.0},
        {"-0", -0.0},
        {"0.1", 0.1},
        {"1e300", 1e300},
        {"0000012", 12.0},
        {"3.4028235e38", 3.4028235e38},
    };
    for (const auto& c : accepted) {
        const std::optional<double> number = engine::ReadDouble(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(*number, c.value) << c.text;
        // Leaves out 1e300, which has no float value to compare with; the largest float,
        // 3.4028235e38, is still tested.
        if (c.value < 3.5e38) {
            ASSERT_TRUE(engine::ReadFloat(c.text).has_value()) << c.text;
            EXPECT_EQ(*engine::ReadFloat(c.text), static_cast<float>(c.value)) << c.text;
        }
    }
    EXPECT_FALSE(engine::ReadFloat("1e300").has_value()) << "past the float range";
    // The whole text must be a number: surrounding spaces, words such as "nan" and hex are
    // refused, and 1e400 fails instead of becoming infinity.
    for (const char* text : {"", " 1", "1 ", "abc", "4.5x", "1.2.3", "4,5", "1e", "e5", "--1",
                             "+-1", ".", "-", "1e+", "nan", "inf", "-Infinity", "0x10", "1e400"}) {
        EXPECT_FALSE(engine::ReadDouble(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(engine::ReadFloat(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
