#pragma once

// Shape-building helpers shared by the collider sources.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Log.h"

namespace engine {

// Bullet's usual collision margin; thinner boxes get a margin as thin as they are.
inline constexpr float kShapeMargin = 0.04f;
// Sizes are kept at least this large, so that flat boxes (floor planes) stay solid.
inline constexpr float kMinShapeExtent = 0.0005f;

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Kept out of line: inlined into a collider with its name known, GCC 12 takes the message's
// concatenation for a copy out of bounds (-Warray-bounds), as it does in a unity batch.
[[gnu::noinline]] inline void ReportNonFiniteShape(const char* what) {
    Log::Error(std::string(what) + ": size or scale is not a finite number; no collision");
}

inline bool CheckShapeInput(bool finite, const char* what) {
    if (!finite) {
        ReportNonFiniteShape(what);
    }
    return finite;
}

inline float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace engine
