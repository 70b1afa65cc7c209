#include "core/camera/QuaternionUtil.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/base/MathUtil.h"
#include "engine/base/Quaternion.h"
#include "engine/base/SmoothDamp.h"
#include "engine/time/Time.h"

glm::quat QuaternionUtil::SmoothDamp(const glm::quat& rotation, const glm::quat& target,
                                     glm::quat& derivative, float time) {
    return SmoothDamp(rotation, target, derivative, time, engine::Time::DeltaTime());
}

glm::quat QuaternionUtil::SmoothDamp(const glm::quat& rotation, const glm::quat& target,
                                     glm::quat& derivative, float time, float deltaTime) {
    // The negated test also keeps a NaN step length away from the smoothing.
    if (!(deltaTime >= std::numeric_limits<float>::denorm_min())) {
        return rotation;
    }
    const glm::vec4 current = engine::QuatToVec4(rotation);
    glm::vec4 goal = engine::QuatToVec4(target);
    // q and -q are the same rotation; smoothing toward the nearer one takes the short way.
    if (!(glm::dot(current, goal) > 0.0f)) {
        goal = -goal;
    }
    glm::vec4 velocity = engine::QuatToVec4(derivative);
    glm::vec4 result;
    for (int i = 0; i < 4; ++i) {
        result[i] = engine::SmoothDamp(current[i], goal[i], velocity[i], time, deltaTime);
    }
    result = engine::Normalize(result);
    // Keep the velocity tangent to the unit sphere, so the next step does not pull the result
    // off it. A zero result (a degenerate start) has no tangent plane to project onto.
    const float lengthSquared = glm::dot(result, result);
    if (lengthSquared > 0.0f) {
        velocity -= result * (glm::dot(result, velocity) / lengthSquared);
    }
    derivative = engine::QuatFromVec4(velocity);
    return engine::QuatFromVec4(result);
}
