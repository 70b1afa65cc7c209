#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// The easing curves tweens use. Every curve maps 0 to exactly 0 and 1 to exactly 1,
// so a tween always ends on its exact target value.
enum class Ease : std::uint8_t {
    // The curve of tweens that name none: out-quadratic, 1 - (1 - t)^2.
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    // sqrt(1 - (t - 1)^2)
    OutCircular,
    // 1 + 2^(-10t) * sin((t - 0.075) * 2pi / 0.3): overshoots, then settles.
    OutElastic,
    // The classic piecewise bounce (7.5625, 2.75).
    OutBounce,
};

namespace ease_detail {

// The two costly curves stay out of line, so that Evaluate itself inlines.
float OutElastic(float t);
float OutBounce(float t);

}  // namespace ease_detail

// The eased progress for t in 0..1; t outside that range is clamped first. Inline:
// the tween update calls it for every running tween every frame.
inline float Evaluate(Ease ease, float t) {
    // The exact end points keep final values exact whatever rounding a curve has;
    // the negated test also sends NaN to the start.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Default:
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::OutCircular:
            return std::sqrt(1.0f - u * u);
        case Ease::OutElastic:
            return ease_detail::OutElastic(t);
        case Ease::OutBounce:
            return ease_detail::OutBounce(t);
    }
    return t;
}

}  // namespace engine
