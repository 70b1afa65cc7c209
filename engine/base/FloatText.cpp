/*
 * Converts between binary floating-point values and decimal text without depending on the user's
 * locale. On the way out, a value is printed in scientific form and FromScientific splits that
 * into sign, digits and exponent, which PlainText or ExponentText then lay out as text. On the way
 * in, Read checks the syntax itself before handing the text to a library parser. Both directions
 * use to_chars and from_chars where the library has them for floating point, and classic-locale
 * string streams otherwise. Nothing is shared between calls.
 */
#include "engine/base/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#if defined(__cpp_lib_to_chars) && !defined(ZW_NO_FLOAT_CHARCONV)
// Always defined, as 1 or 0, so the code below tests it with #if. Defining ZW_NO_FLOAT_CHARCONV
// forces the stream path even where charconv would do.
#define ZW_FLOAT_CHARCONV 1
#else
#define ZW_FLOAT_CHARCONV 0
#endif

namespace engine {

namespace {

// Reads "[-]d.ddde[+-]xx", the scientific form of both paths.
DecimalDigits FromScientific(std::string_view text) {
    DecimalDigits number;
    number.digits.clear();
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            number.digits.push_back(text[i]);
        }
    }
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < text.size(); ++i) {
            number.exponent = number.exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    // Trailing zeros carry no value, and the exponent belongs to the first digit, so dropping them
    // leaves it unchanged: "1.500e+02" becomes digits 15, exponent 2. One digit always stays, so
    // zero keeps its 0.
    while (number.digits.size() > 1 && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    // Text without digits, such as "inf", ends up as a single 0; ExponentText relies on there
    // being a first digit.
    if (number.digits.empty()) {
        number.digits.push_back('0');
    }
    return number;
}

#if !ZW_FLOAT_CHARCONV
// `significant` digits in scientific form, as the C library rounds them (exactly).
template <typename T>
std::string StreamScientific(T value, int significant) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(significant - 1);
    out << std::scientific << value;
    return out.str();
}

template <typename T>
std::optional<T> StreamRead(std::string_view text) {
    std::istringstream in{std::string(text)};
    // Under a global locale with a decimal comma, reading would stop at the point.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // The order matters: once the number has been read up to the end of the text, peek itself sets
    // the fail bit. Anything left after the number refuses the text.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return value;
}
#endif

template <typename T>
DecimalDigits Shortest(T value) {
#if ZW_FLOAT_CHARCONV
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
#else
    // The fewest significant digits that read back as the same value.
    std::string text;
    // max_digits10 (9 for float, 17 for double) is enough for any finite value to read back, so
    // the loop ends with a faithful text at the latest there. 0.1 already stops at one digit,
    // "1e-01".
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        text = StreamScientific(value, digits);
        if (StreamRead<T>(text) == value) {
            break;
        }
    }
    return FromScientific(text);
#endif
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    std::size_t mantissaDigits = 0;
    for (; i < n && IsDecimalDigit(text[i]); ++i) {
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && IsDecimalDigit(text[i]); ++i) {
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        for (; i < n && IsDecimalDigit(text[i]); ++i) {
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == n;
}

template <typename T>
std::optional<T> Read(std::string_view text) {
    if (!IsDecimalNumber(text)) {
        return std::nullopt;
    }
    // Neither reader below takes a '+' the same way; the syntax is checked already.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
#if ZW_FLOAT_CHARCONV
    T value{};
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Values out of the type's range, such as 1e999, are refused here rather than clamped.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
#else
    const std::optional<T> read = StreamRead<T>(text);
    if (!read) {
        return std::nullopt;
    }
    const T value = *read;
#endif
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DecimalDigits ShortestDigits(float value) {
    return Shortest(value);
}

DecimalDigits ShortestDigits(double value) {
    return Shortest(value);
}

// The precision counts digits after the point, hence one less than significant, which must be at
// least 1. 1234.5 at 3 gives digits 123, exponent 3; trailing zeros are dropped, so fewer digits
// than asked may come back.
DecimalDigits RoundedDigits(double value, int significant) {
#if ZW_FLOAT_CHARCONV
    char buffer[64];
    const std::to_chars_result result = std::to_chars(
        buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, significant - 1);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
#else
    return FromScientific(StreamScientific(value, significant));
#endif
}

// Places the point by the exponent, padding with zeros where the digits don't reach it. Digits 125
// give "0.00125" for exponent -3, "12.5" for 1 and "12500" for 4.
std::string PlainText(const DecimalDigits& number) {
    const int count = static_cast<int>(number.digits.size());
    const int point = number.exponent + 1;  // digits before the decimal point
    std::string text = number.negative ? "-" : "";
    if (point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += number.digits;
    } else if (point >= count) {
        text += number.digits;
        text.append(static_cast<std::size_t>(point - count), '0');
    } else {
        text += number.digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += number.digits.substr(static_cast<std::size_t>(point));
    }
    return text;
}

std::string ExponentText(const DecimalDigits& number) {
    std::string text = number.negative ? "-" : "";
    text += number.digits[0];
    if (number.digits.size() > 1) {
        text += '.';
        text += number.digits.substr(1);
    }
    text += number.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(number.exponent);
    // The exponent has at least two digits, as in printf: digits 125 with exponent -7 give
    // "1.25e-07".
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

std::optional<float> ReadFloat(std::string_view text) {
    return Read<float>(text);
}

std::optional<double> ReadDouble(std::string_view text) {
    return Read<double>(text);
}

}  // namespace engine
