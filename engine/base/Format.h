#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"

// Number and value texts the game shows and logs. Every form uses '.' as the decimal
// point whatever the process locale, and parsing reads the same form back.
namespace engine {

// The shortest text that reads back as the same value: "12", "2.5", "0.1", "-3.5".
// Plain digits for magnitudes from 1e-5 up to (not including) 1e15; beyond that the
// exponent form "1e+20", "1.5e-07". -0 shows as "0"; NaN "NaN", infinities
// "Infinity" / "-Infinity".
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);

// Plain decimal, no grouping: "1234", "-5".
std::string FormatInt(long long value);

// Fixed decimals: at least minIntegerDigits integer digits (zero padded) and exactly
// `decimals` decimals, rounded half away from zero on the value's shortest decimal
// text (so 2.675f, which shows as "2.675", gives "2.68"). A value that rounds to zero
// has no minus sign.
std::string FormatFixed(float value, int decimals, int minIntegerDigits = 1);

// The "0.##" form: at least one integer digit, at most two decimals, trailing zeros
// and a trailing point dropped: "12", "4.5", "0.33", "-0.5".
std::string Format0_00Hash(float value);
// The "00.00" form: "00.00", "05.50", "-12.30", "45.00".
std::string FormatFixed00_00(float value);
// "(0.00, 1.50, -2.25)".
std::string FormatVector3(const glm::vec3& v);
// "RGBA(1.000, 0.922, 0.016, 1.000)".
std::string FormatColor(const Color& color);
// "True" / "False".
std::string FormatBool(bool value);

// A decimal number as typed: optional surrounding blanks, optional sign, digits with an
// optional '.' fraction, optional exponent ("150", "4.5", "-3", ".5", "1e3"). Anything
// else (empty text, "4,5", "1.2.3", "4.5x", "nan", "inf", out of float range) is rejected.
std::optional<float> ParseFloat(std::string_view text);
// An integer as typed: optional surrounding blanks, optional sign, digits only; a
// fraction ("4.5"), junk or a value outside the int range is rejected.
std::optional<int> ParseInt(std::string_view text);

// The default text of a value: strings as they are, bool/int/float/vector/colour in the
// forms above.
template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return FormatBool(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return FormatInt(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatGeneral(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FormatGeneral(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return FormatVector3(value);
    } else if constexpr (std::is_same_v<T, Color>) {
        return FormatColor(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "ToText: no text form for this type");
        return std::string(std::string_view(value));
    }
}

// Replaces each {0}, {1}, ... in pattern with the matching text; "{{" and "}}" stand for
// single braces. A placeholder without a matching argument stays as written and logs a
// warning.
std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args);

// Format("LVL: {0}", level), Format("{0}/{1}", xp, needed): arguments take their ToText form.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatTexts(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
