#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA colour with float components, nominally in 0..1 (values outside are kept:
// tweens with overshooting eases pass through them).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional, hex digits in either case).
    static std::optional<Color> ParseHex(std::string_view text);
    // Like ParseHex for colours written in code and content; malformed text logs an
    // error and gives white, so a typo shows up without breaking the scene.
    static Color FromHex(std::string_view text);

    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    // Exact comparison, component by component.
    bool operator==(const Color& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }
};

// Per-component blend with t clamped to 0..1.
Color Lerp(const Color& from, const Color& to, float t);
// Per-component blend with t used as given (eases that overshoot).
Color LerpUnclamped(const Color& from, const Color& to, float t);
// True when the sum of the squared component differences is below 1e-10.
bool NearlyEqual(const Color& x, const Color& y);

}  // namespace engine
