#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Ray.h"

namespace engine {

// The points p with dot(normal, p) + distance = 0, normal of unit length.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The plane through point facing along normal (normalised).
    Plane(const glm::vec3& normal, const glm::vec3& point);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& point) const;
    // True when the ray meets the plane strictly in front of its origin; enter is then the
    // distance along the ray (the point is ray.GetPoint(enter)). False when the ray is
    // parallel to the plane (enter 0) or the plane lies behind (enter the negative distance).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
