#pragma once

#include <optional>
#include <string>
#include <string_view>

// Floats to decimal text and back, exactly and whatever the process locale: the one place the
// game converts floating-point numbers. It uses the standard library's floating <charconv>
// where there is one; where there is not (older libc++, some browser toolchains) it falls back
// on locale-pinned streams, with the same results. Defining ZW_NO_FLOAT_CHARCONV forces the
// fallback, so that it builds and is tested everywhere.
namespace engine {

// A finite number as significant decimal digits: ±d.ddd x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";  // no trailing zeros; "0" for zero
    int exponent = 0;          // the power of ten of the first digit
};

// The fewest significant digits that read back as the same value. Finite values only.
DecimalDigits ShortestDigits(float value);
DecimalDigits ShortestDigits(double value);
// The value correctly rounded to `significant` digits (1 to 17). Finite values only.
DecimalDigits RoundedDigits(double value, int significant);

// The digits written out plainly ("1500", "0.00015", "-2.5") or in exponent form ("1.5e+03",
// "1.5e-04": at least two exponent digits).
std::string PlainText(const DecimalDigits& number);
std::string ExponentText(const DecimalDigits& number);

// The whole text as a decimal number: optional sign, digits with an optional '.' fraction (or
// a fraction alone), optional exponent ("150", "-4.5", "+.5", "5.", "1e-3"). Rejected: blanks,
// anything left over, "nan", "inf", hexadecimal, and values past the type's range.
std::optional<float> ReadFloat(std::string_view text);
std::optional<double> ReadDouble(std::string_view text);

}  // namespace engine
