#pragma once

#include <glm/gtc/quaternion.hpp>

// Smooth rotation for cameras: a critically damped step of each quaternion component, kept on
// the unit sphere and on the nearer of the two quaternions that name the target rotation.
class QuaternionUtil {
public:
    // One step toward target over the current frame time. derivative is the caller's state
    // between steps (start it at all zeros). A zero-length frame returns rotation unchanged.
    static glm::quat SmoothDamp(const glm::quat& rotation, const glm::quat& target,
                                glm::quat& derivative, float time);
    // The same over an explicit step length.
    static glm::quat SmoothDamp(const glm::quat& rotation, const glm::quat& target,
                                glm::quat& derivative, float time, float deltaTime);
};
