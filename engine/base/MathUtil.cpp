/*
 * Vector and scalar helpers without shared state, several of which test for degenerate input
 * before dividing or casting. A length too small to divide by yields zero, the input or the
 * target, depending on the function. Both Lerp overloads bound t through the scalar Clamp01.
 */
#include "engine/base/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

template <typename V>
V NormalizeOrZero(const V& v) {
    const float length = glm::length(v);
    // A NaN length fails this comparison too and gives zero.
    return length > kNormalizeEpsilon ? v / length : V(0.0f);
}

}  // namespace

glm::vec2 Normalize(const glm::vec2& v) {
    return NormalizeOrZero(v);
}
glm::vec3 Normalize(const glm::vec3& v) {
    return NormalizeOrZero(v);
}
glm::vec4 Normalize(const glm::vec4& v) {
    return NormalizeOrZero(v);
}

// Comparing squares saves a root; 1e-10 corresponds to a length of 1e-5, the cutoff Normalize
// uses.
bool IsZero(const glm::vec2& v) {
    return glm::dot(v, v) < kZeroSqrEpsilon;
}
bool IsZero(const glm::vec3& v) {
    return glm::dot(v, v) < kZeroSqrEpsilon;
}
bool IsZero(const glm::vec4& v) {
    return glm::dot(v, v) < kZeroSqrEpsilon;
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    const float normalSqr = glm::dot(planeNormal, planeNormal);
    if (normalSqr < std::numeric_limits<float>::min()) {
        return v;
    }
    // Dividing by the squared length removes the need for a unit normal: v (1, 2, 3) with normal
    // (0, 2, 0) gives factor 4/4 and result (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / normalSqr);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
glm::vec2 Clamp01(const glm::vec2& v) {
    return glm::clamp(v, 0.0f, 1.0f);
}
glm::vec3 Clamp01(const glm::vec3& v) {
    return glm::clamp(v, 0.0f, 1.0f);
}
glm::vec4 Clamp01(const glm::vec4& v) {
    return glm::clamp(v, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    maxDelta = std::max(maxDelta, 0.0f);
    // Returning target itself makes the approach end exactly: from 1 to 4 by 2 gives 3, then 4.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    maxDelta = std::max(maxDelta, 0.0f);
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // Arriving here also keeps a zero distance out of the division below.
    if (distance <= maxDelta || distance < std::numeric_limits<float>::min()) {
        return target;
    }
    return current + toTarget * (maxDelta / distance);
}

int TruncateToInt(float value) {
    // Casting NaN or an out-of-range value to int is undefined, so both are caught before the
    // cast; 3e9 gives INT_MAX.
    if (std::isnan(value)) {
        return 0;
    }
    // Compared in double: the float nearest INT_MAX rounds up past it.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

}  // namespace engine
