#pragma once

#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct GradientKey {
    float time = 0.0f;  // 0..1
    Color color;
};

// A colour ramp over 0..1 made of keys, blended linearly between neighbours. Alpha is
// part of each key's colour.
class Gradient {
public:
    // White everywhere, like a freshly made ramp.
    Gradient() = default;
    // Keys in any order; times are clamped to 0..1 and kept sorted (keys with equal
    // times keep their given order).
    explicit Gradient(std::vector<GradientKey> keys);

    void SetKeys(std::vector<GradientKey> keys);
    const std::vector<GradientKey>& Keys() const { return keys_; }

    // The colour at t (clamped to 0..1): the first key's colour before it, the last
    // key's after it, a linear blend in between. One key is a constant colour.
    Color Evaluate(float t) const;

private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
