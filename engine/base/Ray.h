#pragma once

#include <glm/vec3.hpp>

#include "engine/base/MathUtil.h"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (the ray meets nothing).
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin), direction(Normalize(direction)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
