/*
 * Turns numbers, vectors, colours and bools into text, parses typed numbers, and fills brace
 * placeholders in patterns. Floating-point conversion goes through ShortestDigits and ReadFloat,
 * so digit choice and parsing don't depend on the locale. FormatFixed does its rounding on those
 * decimal digits, and the two-decimal, vector and colour forms build on it. The functions keep no
 * state between calls.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// T stays the caller's type so that the matching ShortestDigits overload runs: 0.1f gives "0.1",
// whereas widening it to double first would give "0.10000000149011612".
template <typename T>
std::string General(T value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(static_cast<double>(value));
    }
    // Also true for -0, which therefore loses its sign here.
    if (value == 0) {
        return "0";
    }
    const DecimalDigits number = ShortestDigits(value);
    if (number.exponent >= -5 && number.exponent < 15) {
        return PlainText(number);
    }
    return ExponentText(number);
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

// Works on a string of digits with an implied point, so no binary arithmetic disturbs the
// rounding. For 2.675f with 2 decimals the digits are "2675" and the exponent 0, so kept is 3:
// "267" stays, the next digit '5' rounds it to "268", and the point goes in before the last two
// digits, giving "2.68".
std::string FormatFixed(float value, int decimals, int minIntegerDigits) {
    if (!std::isfinite(value)) {
        return NonFiniteText(static_cast<double>(value));
    }
    decimals = std::max(decimals, 0);
    minIntegerDigits = std::max(minIntegerDigits, 1);
    const DecimalDigits d = ShortestDigits(value);
    // The value times 10^decimals, rounded half away from zero to a whole number.
    const int kept = d.exponent + 1 + decimals;
    std::string scaled;
    bool roundUp = false;
    if (kept > 0) {
        const int count = static_cast<int>(d.digits.size());
        scaled = d.digits.substr(0, static_cast<std::size_t>(std::min(kept, count)));
        // Pads when the number has fewer digits than are kept: 1500 with 2 decimals has digits
        // "15" and kept 6, giving "150000".
        scaled.append(static_cast<std::size_t>(std::max(kept - count, 0)), '0');
        roundUp = kept < count && d.digits[static_cast<std::size_t>(kept)] >= '5';
    } else {
        // With kept at 0 the first digit is the one just past the last decimal, so 0.005 at 2
        // decimals rounds up to 0.01. A negative kept means the value is below a tenth of the last
        // place and gives zero.
        roundUp = kept == 0 && d.digits[0] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(scaled.size()) - 1;
        for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i) {
            scaled[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++scaled[static_cast<std::size_t>(i)];
        } else {
            // Reached when every kept digit was 9 or none was kept: "999" becomes "1000", and the
            // empty string becomes "1".
            scaled.insert(scaled.begin(), '1');
        }
    }
    // Zero padding guarantees enough digits for the split below: "1" with 2 decimals and 1 integer
    // digit becomes "001", then "0.01".
    const std::size_t width = static_cast<std::size_t>(decimals + minIntegerDigits);
    if (scaled.size() < width) {
        scaled.insert(0, width - scaled.size(), '0');
    }
    // Tested after rounding, so -0.004 at 2 decimals shows as "0.00".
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

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    return ReadFloat(TrimBlanks(text));
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a '-' but not a '+'; after a '+' only digits may follow.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would pass, because from_chars would accept the remaining "-5".
        if (text.empty() || !IsDigit(text.front())) {
            return std::nullopt;
        }
    }
    int value = 0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer must be checked
    // too: "4.5" would otherwise read as 4.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Makes a single pass over the pattern; inserted arguments are not scanned again, so braces inside
// them stay literal.
std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(pattern.size());
    bool warned = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are handled before placeholders, so "{{0}}" gives "{0}".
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
                if (!inside.empty() && result.ec == std::errc() &&
                    result.ptr == inside.data() + inside.size() && index < args.size()) {
                    text += args[index];
                    // Moves to the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
            // Only the first bad placeholder in a call is logged. Its brace is then copied like
            // ordinary text and scanning resumes right after it.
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
