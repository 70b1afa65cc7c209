/*
 * Two easing curves from 0 towards 1: one swings around 1 in a decaying sine, the other bounces in
 * four parabolic arcs.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::ease_detail {

float OutElastic(float t) {
    constexpr float kPeriod = 0.3f;
    constexpr float kTwoPi = 6.28318530717959f;
    return 1.0f + std::exp2(-10.0f * t) * std::sin((t - kPeriod / 4.0f) * kTwoPi / kPeriod);
}

float OutBounce(float t) {
    // kScale is kSpan squared, so neighbouring arcs meet at 1: at t = 2/2.75, 0.25 + 0.75.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) {
        return kScale * t * t;
    }
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

}  // namespace engine::ease_detail
