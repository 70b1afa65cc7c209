#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Rotations as glm::quat in the engine's left-handed, y-up, +z-forward world.
//
// The quaternion product q * v is the usual formula; read in a left-handed frame, a
// positive angle follows the left-hand rule (clockwise when seen from the axis's positive
// end, looking back at the origin):
//   about +x: +z (forward) tips toward -y (down), +y toward +z;
//   about +y: +z turns toward +x (right);
//   about +z: +x turns toward +y.
// Euler angles are degrees (x pitch, y yaw, z roll) applied roll first, then pitch,
// then yaw: q = yaw(y) * pitch(x) * roll(z).
namespace engine {

// From raw components in x, y, z, w order (glm's constructor takes w first); not normalised.
inline glm::quat QuatFromXYZW(float x, float y, float z, float w) {
    return glm::quat(w, x, y, z);
}
inline glm::quat QuatFromVec4(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
inline glm::vec4 QuatToVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The four-component dot product (1 or -1 for equal unit rotations).
float Dot(const glm::quat& a, const glm::quat& b);

// A rotation of `degrees` about `axis` (any length; a zero axis gives identity).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Angles in [0, 360) such that QuatFromEuler gives the same rotation back. At pitch
// +-90 (yaw and roll turn about the same axis) the roll is reported as 0.
glm::vec3 QuatToEuler(const glm::quat& rotation);

// The rotation whose local +z points along forward and whose local +y is as close to up
// as possible. A zero forward gives identity; a forward parallel to up (or a zero up)
// gives the shortest turn from +z onto forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// Spherical blend along the shorter arc, t clamped to 0..1.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// Normalised linear blend along the shorter arc, t clamped to 0..1 (cheaper, and close to
// Slerp for small steps).
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace engine
