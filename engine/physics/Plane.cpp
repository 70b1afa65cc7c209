#include "engine/physics/Plane.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Below this |cos| between ray and plane the two count as parallel.
constexpr float kParallelEpsilon = 1e-6f;

}  // namespace

Plane::Plane(const glm::vec3& n, const glm::vec3& point)
    : normal(Normalize(n)), distance(-glm::dot(normal, point)) {}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < kParallelEpsilon) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / facing;
    return enter > 0.0f;
}

}  // namespace engine
