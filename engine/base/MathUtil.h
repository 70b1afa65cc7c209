#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Rotations live in their own header; most users of vector helpers need both.
#include "engine/base/Quaternion.h"

namespace engine {

// Below this length a vector has no usable direction and normalises to zero.
inline constexpr float kNormalizeEpsilon = 0.00001f;
// "Is zero" means a squared length below this.
inline constexpr float kZeroSqrEpsilon = 1e-10f;

// Unit length when the length exceeds kNormalizeEpsilon, otherwise the zero vector
// (never NaN, unlike glm::normalize).
glm::vec2 Normalize(const glm::vec2& v);
glm::vec3 Normalize(const glm::vec3& v);
glm::vec4 Normalize(const glm::vec4& v);

// Squared length below kZeroSqrEpsilon.
bool IsZero(const glm::vec2& v);
bool IsZero(const glm::vec3& v);
bool IsZero(const glm::vec4& v);

// v without its component along planeNormal (any length; a zero normal leaves v as is).
// ProjectOnPlane(v, up) puts a direction onto the ground.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);

float Clamp01(float value);
glm::vec2 Clamp01(const glm::vec2& v);
glm::vec3 Clamp01(const glm::vec3& v);
glm::vec4 Clamp01(const glm::vec4& v);

// Blend with t clamped to 0..1.
float Lerp(float from, float to, float t);
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);

// Steps from current toward target by at most maxDelta, without passing it
// (a negative maxDelta does not move).
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Truncation toward zero (2.9 -> 2, -2.9 -> -2), saturating at the int range; NaN gives 0.
int TruncateToInt(float value);

}  // namespace engine
