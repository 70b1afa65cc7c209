/*
 * Checks the text forms used for numbers, vectors, colours and booleans, the parsers that read
 * typed numbers back, and the pattern formatter that fills numbered placeholders. Most tests run
 * tables of values and exact texts, with edge cases for the sign of zero, rounding of halves and
 * the limits of each type. The pattern tests build on the same value formats, so a change to one
 * of those shows up there too.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Format;

// A value and its text. The ParseFloat table uses the pair in reverse, with the text as input and
// the value as the result.
struct FloatCase {
    float value;
    const char* expected;
};

TEST(FormatGeneral, ShortestTextWithoutExponentForGameValues) {
    // The rows fix where the layout changes: 1e14 and 0.00001 are still written out, while 1e15
    // and 1e-6 take the exponent form. Negative zero loses its sign.
    const FloatCase cases[] = {
        {12.0f, "12"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3.5f, "-3.5"},
        {30.0f, "30"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3.0f, "0.33333334"},
        {0.1f + 0.2f, "0.3"},
        {123456.7f, "123456.7"},
        {100000.0f, "100000"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {0.00001f, "0.00001"},
        {-0.000125f, "-0.000125"},
        // Far outside game values the exponent form keeps texts short.
        {1e15f, "1e+15"},
        {1e20f, "1e+20"},
        {-2.5e30f, "-2.5e+30"},
        {1e-6f, "1e-06"},
        {1.5e-7f, "1.5e-07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(engine::FormatGeneral(c.value), c.expected);
    }
    EXPECT_EQ(engine::FormatGeneral(0.1), "0.1");
    EXPECT_EQ(engine::FormatGeneral(1.0 / 3.0), "0.3333333333333333");
}

TEST(FormatGeneral, ReadsBackBitExact) {
    // The debug menu shows values in this form and parses typed text back.
    engine::Random random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random.NextUInt();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof(value));
        if (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL) {
            continue;
        }
        const std::string text = engine::FormatGeneral(value);
        const std::optional<float> back = engine::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        if (value == 0.0f) {
            EXPECT_EQ(*back, 0.0f);
        } else {
            EXPECT_EQ(*back, value) << text;
        }
    }
}

TEST(FormatInt, PlainDecimal) {
    EXPECT_EQ(engine::FormatInt(0), "0");
    EXPECT_EQ(engine::FormatInt(-5), "-5");
    EXPECT_EQ(engine::FormatInt(1234567), "1234567");
    EXPECT_EQ(engine::FormatInt(INT_MAX), "2147483647");
    // INT_MIN has no positive counterpart in int, so formatting by negating first would overflow
    // here.
    EXPECT_EQ(engine::FormatInt(INT_MIN), "-2147483648");
}

TEST(Format0_00Hash, AtMostTwoDecimalsWithoutTrailingZeros) {
    // Ten additions of 0.1f give 1.0000001, not 1; the two-decimal form must hide that error.
    float tenTenths = 0.0f;
    for (int i = 0; i < 10; ++i) {
        tenTenths += 0.1f;
    }
    // Rounding works on the shortest decimal text, not the binary value: 2.675f is slightly below
    // 2.675 but shows as "2.675" and so becomes 2.68. A negative value that rounds to zero loses
    // its sign, so -0.004 gives "0", while -0.005 gives "-0.01".
    const FloatCase cases[] = {
        {12.0f, "12"},
        {4.5f, "4.5"},
        {0.333f, "0.33"},
        {1.0f / 3.0f, "0.33"},
        {tenTenths, "1"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-0.001f, "0"},
        {-0.004f, "0"},
        {1.10f, "1.1"},
        {0.999f, "1"},
        {99.995f, "100"},
        {2.675f, "2.68"},  // rounds what it shows ("2.675"), half away
                           // from zero
        {0.005f, "0.01"},
        {-0.005f, "-0.01"},
        {0.0049f, "0"},
        {150.0f, "150"},
        {1234567.0f, "1234567"},
        {-7.126f, "-7.13"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(engine::Format0_00Hash(c.value), c.expected) << c.value;
    }
}

TEST(FormatFixed00_00, TwoIntegerDigitsAndExactlyTwoDecimals) {
    // Two integer digits are a minimum: 5.5 is padded to "05.50", but 123.456 keeps all three. The
    // minus sign comes on top of the padding, and 0.125 rounds away from zero to "00.13".
    const FloatCase cases[] = {
        {0.0f, "00.00"},   {5.5f, "05.50"},      {-12.3f, "-12.30"}, {45.0f, "45.00"},
        {60.0f, "60.00"},  {123.456f, "123.46"}, {9.999f, "10.00"},  {-0.001f, "00.00"},
        {-3.0f, "-03.00"}, {0.125f, "00.13"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(engine::FormatFixed00_00(c.value), c.expected) << c.value;
    }
}

TEST(FormatValues, VectorColourAndBool) {
    EXPECT_EQ(engine::FormatVector3({0.0f, 1.5f, -2.25f}), "(0.00, 1.50, -2.25)");
    // Vectors use two decimals and colours three. As in the other fixed forms, -0.001 must not
    // come out as "-0.00".
    EXPECT_EQ(engine::FormatVector3({-0.001f, 10.0f, 0.125f}), "(0.00, 10.00, 0.13)");
    EXPECT_EQ(engine::FormatColor(engine::Color::Yellow()), "RGBA(1.000, 0.922, 0.016, 1.000)");
    EXPECT_EQ(engine::FormatColor(engine::Color::Clear()), "RGBA(0.000, 0.000, 0.000, 0.000)");
    EXPECT_EQ(engine::FormatBool(true), "True");
    EXPECT_EQ(engine::FormatBool(false), "False");
}

TEST(ParseFloat, AcceptsTypedDecimalNumbers) {
    // Spaces around the number are accepted here, unlike in ReadFloat, since this text is typed by
    // hand.
    const FloatCase cases[] = {
        {150.0f, "150"}, {4.5f, "4.5"},   {-3.0f, "-3"},    {2.5f, " 2.5 "}, {1.0f, "+1"},
        {0.5f, ".5"},    {5.0f, "5."},    {1000.0f, "1e3"}, {0.01f, "1E-2"}, {0.1f, "0.1"},
        {0.0f, "-0"},    {12.0f, "0012"}, {0.33f, "0.33"},
    };
    for (const FloatCase& c : cases) {
        const std::optional<float> parsed = engine::ParseFloat(c.expected);
        ASSERT_TRUE(parsed.has_value()) << c.expected;
        EXPECT_EQ(*parsed, c.value) << c.expected;
    }
}

TEST(ParseFloat, RejectsAnythingElse) {
    // "Infinity" and "nan" are refused although FormatGeneral can write such values, and 1e50 is
    // refused as past the float range instead of turning into infinity.
    for (const char* text :
         {"",    " ",   "abc",      "4.5x", "x4.5", "1.2.3", "4,5", "1e", "e5",  "--1", "+-1",
          "nan", "inf", "Infinity", "0x10", "1e50", "-1e50", ".",   "-",  "4 5", "1e+", "\t"}) {
        EXPECT_FALSE(engine::ParseFloat(text).has_value()) << '"' << text << '"';
    }
}

TEST(ParseInt, AcceptsWholeNumbersAndRejectsFractionsAndJunk) {
    struct Case {
        const char* text;
        int value;
    };
    const Case accepted[] = {{"150", 150},
                             {"-3", -3},
                             {" 42 ", 42},
                             {"+7", 7},
                             {"0", 0},
                             {"2147483647", INT_MAX},
                             {"-2147483648", INT_MIN}};
    for (const Case& c : accepted) {
        const std::optional<int> parsed = engine::ParseInt(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // Only an optional sign and digits count as whole: "4.0" and "1e3" fail despite their whole
    // values. One past either int limit is refused, not wrapped or clamped.
    for (const char* text : {"4.5", "4.0", "", " ", "abc", "12a", "2147483648", "-2147483649",
                             "1e3", "--1", "+-1", "4 5", "0x10", "+"}) {
        EXPECT_FALSE(engine::ParseInt(text).has_value()) << '"' << text << '"';
    }
}

TEST(FormatPattern, ReplacesPositionalPlaceholders) {
    EXPECT_EQ(Format("LVL: {0}", 5), "LVL: 5");
    EXPECT_EQ(Format("$-{0}", 1500), "$-1500");
    EXPECT_EQ(Format("{0}/{1}", 2.5f, 30.0f), "2.5/30");
    // Placeholders are matched by number, so arguments may appear in another order or more than
    // once.
    EXPECT_EQ(Format("{1} then {0}, {1} again", "a", std::string("b")), "b then a, b again");
    EXPECT_EQ(Format("Level {0} Completed!", 3), "Level 3 Completed!");
    // Each argument is written in its own type's form, such as two decimals for a vector and three
    // for a colour.
    EXPECT_EQ(Format("{0} {1} {2}", true, glm::vec3(1.0f, 0.0f, 0.5f), engine::Color::White()),
              "True (1.00, 0.00, 0.50) RGBA(1.000, 1.000, 1.000, 1.000)");
    // Doubled braces become single ones and what they enclose is left alone, so "{{0}}" ends as
    // the text "{0}" even though argument 0 exists.
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(FormatPattern, UnmatchedPlaceholdersStayAndWarn) {
    const QuietLog quiet;
    EXPECT_EQ(Format("{0} of {1}", 1), "1 of {1}");
    // The warning quotes the whole pattern, which lets the faulty text be found from the log.
    EXPECT_TRUE(engine::Log::Contains("{0} of {1}"));
    // Braces that do not hold a plain number are copied as they stand, including a lone one at the
    // end, and do not stop later placeholders from being filled.
    EXPECT_EQ(Format("{x} {0} {", 2), "{x} 2 {");
    EXPECT_EQ(Format("{-1}{}", 2), "{-1}{}");
}

}  // namespace
