/*
 * Turns numbers, vectors, colours and flags into text and parses numbers back, independent of the
 * user's locale. Floating-point output first gets the shortest scientific text that reads back as
 * the same value, then splits it into a Decimal, from which General and FormatFixed lay out the
 * digits themselves. Rounding therefore works on decimal digits, not on the binary value. The
 * parsers trim blanks, must consume the whole remaining text and return an empty optional on
 * failure. FormatTexts fills numbered placeholders with ready-made strings.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

// Floating-point <charconv> is missing from some standard libraries the game must build
// with (older libc++); those use locale-pinned streams instead. ZW_NO_FLOAT_CHARCONV forces
// that path so it can be tested here.
#if defined(__cpp_lib_to_chars) && !defined(ZW_NO_FLOAT_CHARCONV)
#define ZW_FLOAT_CHARCONV 1
#else
#define ZW_FLOAT_CHARCONV 0
#endif

namespace engine {

namespace {

// A finite value as decimal digits: value = digits x 10^(point - digits.size()), so
// `point` is the number of digits before the decimal point (may be <= 0 or past the end).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 1;
};

// Reads "d.ddde[+-]xx" (the scientific form of both paths) into a Decimal.
Decimal FromScientific(std::string_view text) {
    // For example "1.25e+02" gives digits "125" and point 3, so 125 x 10^(3-3) = 125; "5e-02"
    // gives "5" and point -1, so 5 x 10^(-1-1) = 0.05.
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            d.digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < text.size(); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Shortest output has no trailing zeros except for zero itself.
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.digits = "0";
    }
    // Scientific form has one digit before its point, hence the + 1.
    d.point = exponent + 1;
    return d;
}

// T must stay the caller's type: 0.1f is "1e-01" as a float, but widened to double it would need
// many more digits to read back exactly.
template <typename T>
std::string ShortestScientific(T value) {
#if ZW_FLOAT_CHARCONV
    // The longest double in this form takes 24 characters, so the buffer cannot run out and the
    // error code is not checked.
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
#else
    // The fewest significant digits that read back as the same value.
    const int maxDigits = std::numeric_limits<T>::max_digits10;
    std::string text;
    // Ends at the latest with max_digits10 digits, which are enough to tell any two values of T
    // apart. Precision counts the digits after the point, so it is one less than the significant
    // digits.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits - 1);
        out << std::scientific << value;
        text = out.str();
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        T back{};
        in >> back;
        if (back == value) {
            break;
        }
    }
    return text;
#endif
}

template <typename T>
Decimal ToDecimal(T value) {
    return FromScientific(ShortestScientific(value));
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// Shortest text for a value: plain digits for exponents from -5 to 14, scientific outside. So
// 0.00001 stays "0.00001", while 0.000001 becomes "1e-06" and 1e15 becomes "1e+15".
template <typename T>
std::string General(T value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(static_cast<double>(value));
    }
    // Catches negative zero too, which compares equal to 0 and so loses its sign.
    if (value == 0) {
        return "0";
    }
    const Decimal d = ToDecimal(value);
    const int count = static_cast<int>(d.digits.size());
    const int exponent = d.point - 1;
    std::string text = d.negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        // Three layouts by where the point falls: before the digits ("5", point -1 gives "0.05"),
        // after them ("12", point 4 gives "1200"), or among them ("125", point 1 gives "1.25").
        if (d.point <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-d.point), '0');
            text += d.digits;
        } else if (d.point >= count) {
            text += d.digits;
            text.append(static_cast<std::size_t>(d.point - count), '0');
        } else {
            text += d.digits.substr(0, static_cast<std::size_t>(d.point));
            text += '.';
            text += d.digits.substr(static_cast<std::size_t>(d.point));
        }
        return text;
    }
    text += d.digits[0];
    if (count > 1) {
        text += '.';
        text += d.digits.substr(1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in "e-06".
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

}  // namespace

std::string FormatGeneral(float value) {
    return General(value);
}
std::string FormatGeneral(double value) {
    return General(value);
}

std::string FormatInt(long long value) {
    return std::to_string(value);
}

std::string FormatFixed(float value, int decimals, int minIntegerDigits) {
    if (!std::isfinite(value)) {
        return NonFiniteText(static_cast<double>(value));
    }
    // Negative counts would wrap around in the size_t conversions below.
    decimals = std::max(decimals, 0);
    minIntegerDigits = std::max(minIntegerDigits, 1);
    const Decimal d = ToDecimal(value);
    // The value times 10^decimals, rounded half away from zero to a whole number.
    const int kept = d.point + decimals;
    std::string scaled;
    bool roundUp = false;
    // With kept at 3, the digits "2675" give "267", and the next digit, 5, rounds it up to "268":
    // 2.675 becomes "2.68".
    if (kept > 0) {
        const int count = static_cast<int>(d.digits.size());
        scaled = d.digits.substr(0, static_cast<std::size_t>(std::min(kept, count)));
        scaled.append(static_cast<std::size_t>(std::max(kept - count, 0)), '0');
        roundUp = kept < count && d.digits[static_cast<std::size_t>(kept)] >= '5';
    } else {
        // At kept == 0 the first digit is the one just past the last decimal, so 0.005 with two
        // decimals rounds up to 0.01. Below 0 the value is under a tenth of the last place and
        // gives zero.
        roundUp = kept == 0 && d.digits[0] >= '5';
    }
    if (roundUp) {
        // Carries through trailing nines: 9.996 with two decimals goes from "999" to "000", then
        // gains a leading 1 to give "1000", printed as "10.00". An empty string, from kept == 0,
        // simply becomes "1".
        int i = static_cast<int>(scaled.size()) - 1;
        for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i) {
            scaled[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++scaled[static_cast<std::size_t>(i)];
        } else {
            scaled.insert(scaled.begin(), '1');
        }
    }
    // Padding on the left guarantees enough digits for the split at the decimal point: "5" with
    // two decimals becomes "005", then "0.05".
    const std::size_t width = static_cast<std::size_t>(decimals + minIntegerDigits);
    if (scaled.size() < width) {
        scaled.insert(0, width - scaled.size(), '0');
    }
    // Tested after rounding, so that -0.001 with two decimals prints "0.00" and not "-0.00".
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    std::string text = d.negative && !isZero ? "-" : "";
    const std::size_t integerDigits = scaled.size() - static_cast<std::size_t>(decimals);
    text += scaled.substr(0, integerDigits);
    if (decimals > 0) {
        text += '.';
        text += scaled.substr(integerDigits);
    }
    return text;
}

// At most two decimals, with trailing zeros dropped: 1.5 gives "1.5" and 2 gives "2".
std::string Format0_00Hash(float value) {
    std::string text = FormatFixed(value, 2, 1);
    if (text.find('.') == std::string::npos) {
        return text;  // NaN, infinities
    }
    // The point stops this loop, so zeros of the integer part survive: "10.00" becomes "10." and
    // then "10".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Two is a minimum for the integer digits: 3.5 gives "03.50", 123.4 gives "123.40".
std::string FormatFixed00_00(float value) {
    return FormatFixed(value, 2, 2);
}

std::string FormatVector3(const glm::vec3& v) {
    return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) +
           ")";
}

std::string FormatColor(const Color& color) {
    return "RGBA(" + FormatFixed(color.r, 3) + ", " + FormatFixed(color.g, 3) + ", " +
           FormatFixed(color.b, 3) + ", " + FormatFixed(color.a, 3) + ")";
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Drops a leading '+', which from_chars does not take (the caller has checked the syntax).
std::string_view DropPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t mantissaDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && IsDigit(text[i]); ++i) {
            ++mantissaDigits;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i) {
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == n;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // Checking the syntax first keeps out words such as "inf" and "nan", which from_chars would
    // accept, and makes both build paths take the same forms.
    if (!IsDecimalNumber(text)) {
        return std::nullopt;
    }
    text = DropPlus(text);
    float value = 0.0f;
#if ZW_FLOAT_CHARCONV
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A number too large for float, such as "1e99", is a failure, not infinity.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
#else
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
#endif
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a '-' but not a '+'; after a '+' only digits may follow.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without the digit check "+-5" would pass as -5.
        if (text.empty() || !IsDigit(text.front())) {
            return std::nullopt;
        }
    }
    int value = 0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // Also refuses empty text, trailing characters as in "12a", and values outside int.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Replaces {0}, {1} and so on by the argument with that index; doubled braces give a single one.
// With the argument "3", "{0} of {{1}}" becomes "3 of {1}".
std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(pattern.size());
    bool warned = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Must come before the placeholder test, or "{{" would be read as the start of one.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                const std::from_chars_result result =
                    std::from_chars(inside.data(), inside.data() + inside.size(), index);
                // The whole inside must be an index in range; blanks, signs or a format suffix
                // make it no placeholder.
                if (!inside.empty() && result.ec == std::errc() &&
                    result.ptr == inside.data() + inside.size() && index < args.size()) {
                    text += args[index];
                    // Continues after the closing brace, so braces within an argument are not
                    // expanded again.
                    i = close;
                    continue;
                }
            }
            // An unmatched placeholder stays in the text as written, with one warning per call
            // however many there are.
            if (!warned) {
                Log::Warning("Format: no argument for a placeholder in \"" + std::string(pattern) +
                             "\"");
                warned = true;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace engine
