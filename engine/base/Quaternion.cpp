#include "engine/base/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    float result = static_cast<float>(wrapped);
    // A tiny negative angle wraps to a value that rounds to 360 in float.
    if (result >= 360.0f) {
        result = 0.0f;
    }
    return result == 0.0f ? 0.0f : result;  // no -0
}

glm::quat Shortest(const glm::quat& from, const glm::quat& to) {
    return Dot(from, to) < 0.0f ? -to : to;
}

}  // namespace

float Dot(const glm::quat& a, const glm::quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (!(length > 0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
    return yaw * pitch * roll;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // Done in double: near pitch +-90 yaw and roll come from tiny components.
    glm::dquat q(rotation.w, rotation.x, rotation.y, rotation.z);
    const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(length > 0.0)) {
        return glm::vec3(0.0f);
    }
    q /= length;
    // With M = yaw * pitch * roll: forward = M z = (sy cp, -sp, cy cp),
    // right = M x = (.., cp sr, ..), up = M y = (.., cp cr, ..).
    const glm::dvec3 forward = q * glm::dvec3(0.0, 0.0, 1.0);
    const glm::dvec3 right = q * glm::dvec3(1.0, 0.0, 0.0);
    const glm::dvec3 up = q * glm::dvec3(0.0, 1.0, 0.0);
    const double cosPitch = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const double pitch = std::atan2(-forward.y, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-12) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Gimbal lock: only yaw - roll (or yaw + roll) is defined; put it all in yaw.
        // With roll 0, right = (cos yaw, 0, -sin yaw).
        yaw = std::atan2(-right.z, right.x);
    }
    const double toDegrees = 180.0 / glm::pi<double>();
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees),
            WrapDegrees(roll * toDegrees)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > 1e-6f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / forwardLength;
    const glm::vec3 side = glm::cross(up, f);
    const float sideLength = glm::length(side);
    if (!(sideLength > 1e-6f)) {
        // No usable up: the shortest turn of +z onto f.
        const float cosAngle = glm::dot(kForward, f);
        if (cosAngle < -0.999999f) {
            return glm::angleAxis(glm::pi<float>(), kUp);
        }
        const glm::vec3 axis = glm::cross(kForward, f);
        const glm::quat q(1.0f + cosAngle, axis.x, axis.y, axis.z);
        return glm::normalize(q);
    }
    // Columns are the rotated x, y, z axes; cross(y, z) = x keeps the basis proper.
    const glm::vec3 r = side / sideLength;
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = Shortest(from, to);
    const float cosAngle = std::min(Dot(from, target), 1.0f);
    if (cosAngle > 0.9995f) {
        // Nearly equal: sin(angle) would be too small to divide by.
        return glm::normalize(from + (target - from) * t);
    }
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    const float wFrom = std::sin((1.0f - t) * angle) / sinAngle;
    const float wTo = std::sin(t * angle) / sinAngle;
    return glm::normalize(from * wFrom + target * wTo);
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = Shortest(from, to);
    const glm::quat blended = from + (target - from) * t;
    const float length = std::sqrt(Dot(blended, blended));
    if (!(length > 0.0f)) {
        return from;
    }
    return blended / length;
}

}  // namespace engine
