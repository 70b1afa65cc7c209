/*
 * Limits the colour settings to their range, creates the adjustment on demand, and keeps an
 * enabled profile in its world's live list.
 */
#include "engine/render/PostProcessProfile.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

namespace {

// NaN and infinities become 0, the neutral value; NaN compares false against both limits, so
// clamping cannot catch it.
float ClampPercent(float value) {
    return std::isfinite(value) ? std::clamp(value, -100.0f, 100.0f) : 0.0f;
}

}  // namespace

void ColorAdjustment::SetSaturation(float value) {
    saturation_ = ClampPercent(value);
}

void ColorAdjustment::SetContrast(float value) {
    contrast_ = ClampPercent(value);
}

ColorAdjustment& PostProcessProfile::AddColorAdjustment() {
    // A repeated call keeps the settings already made.
    if (!colorAdjustment_) {
        colorAdjustment_.emplace();
    }
    return *colorAdjustment_;
}

void PostProcessProfile::OnEnable() {
    GetWorld().Live<PostProcessProfile>().Add(*this);
}

void PostProcessProfile::OnDisable() {
    GetWorld().Live<PostProcessProfile>().Remove(*this);
}

}  // namespace engine
