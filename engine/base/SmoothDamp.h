#pragma once

#include <glm/vec3.hpp>

namespace engine {

// One step of critically damped smoothing of current toward target, with no speed
// limit. velocity is the caller's state between steps. A result that would pass the
// target snaps to it and stops (velocity 0). A step with deltaTime <= 0 (a zero-length
// frame) returns current and leaves velocity as it was.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

}  // namespace engine
