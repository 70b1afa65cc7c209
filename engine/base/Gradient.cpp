/*
 * Turns coloured keys into a ramp: SetKeys cleans and sorts them up front, and Evaluate relies on
 * that order to find the neighbours of t.
 */
#include "engine/base/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Gradient::Gradient(std::vector<GradientKey> keys) {
    SetKeys(std::move(keys));
}

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    for (GradientKey& key : keys) {
        // A NaN time would break the ordering the sort needs, so it becomes 0.
        key.time = std::isnan(key.time) ? 0.0f : std::clamp(key.time, 0.0f, 1.0f);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) {
        return Color::White();
    }
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) {
        return keys_.front().color;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& next = keys_[i];
        // Stops at the first key strictly after t, so span is above zero even among equal times.
        // Keys at 0.2 and 0.6 with t 0.3 blend by 0.25.
        if (t < next.time) {
            const GradientKey& previous = keys_[i - 1];
            const float span = next.time - previous.time;
            return LerpUnclamped(previous.color, next.color, (t - previous.time) / span);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
