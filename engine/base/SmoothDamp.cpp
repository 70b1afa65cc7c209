#include "engine/base/SmoothDamp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The decay factor k of one step; omega and x as in the step below.
struct DampStep {
    float omega;
    float k;
};

DampStep MakeStep(float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    // A close approximation of exp(-x) that stays stable for large steps.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return {omega, k};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Also catches NaN; with dt = 0 the formula would give target + (current - target),
    // which is not always exactly current.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    const DampStep step = MakeStep(smoothTime, deltaTime);
    const float change = current - target;
    const float temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.k;
    float result = target + (change + temp) * step.k;
    // Overshoot: the result lies beyond the target as seen from current.
    if ((target - current) * (result - target) > 0.0f) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    const DampStep step = MakeStep(smoothTime, deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.k;
    glm::vec3 result = target + (change + temp) * step.k;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

}  // namespace engine
