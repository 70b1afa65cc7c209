/*
 * Parses hex colours, blends them and compares them. ParseHex does the strict parsing and reports
 * failure as an empty optional, which FromHex turns into a logged error and white. Lerp is
 * LerpUnclamped with t limited first.
 */
#include "engine/base/Color.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits make one byte, scaled so that FF is exactly 1: "80" gives 8 * 16 + 0 = 128,
        // then 128 / 255, about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view text) {
    if (const std::optional<Color> color = ParseHex(text)) {
        return *color;
    }
    Log::Error("Color::FromHex: malformed colour \"" + std::string(text) + "\", using white");
    return White();
}

Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

bool NearlyEqual(const Color& x, const Color& y) {
    const float dr = x.r - y.r;
    const float dg = x.g - y.g;
    const float db = x.b - y.b;
    const float da = x.a - y.a;
    // The limit is a distance of 1e-5, far below one 8-bit step (1 / 255, about 0.0039).
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace engine
