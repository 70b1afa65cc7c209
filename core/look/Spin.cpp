/*
 * Advances the angle by frame time but takes the bob from the clock, both applied to the local
 * pose.
 */
#include "core/look/Spin.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace look {

void Spin::OnCreate() {
    baseHeight = Object().LocalPosition().y;
    const glm::vec3 at = Object().Position();
    // Orbs 2 units apart along z bob 0.8 radians apart.
    phase = at.x * 0.7f + at.z * 0.4f;
}

void Spin::OnFrame() {
    angle = std::fmod(angle + degreesPerSecond * engine::Time::DeltaTime(), 360.0f);
    Object().SetLocalRotation(engine::AngleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    glm::vec3 local = Object().LocalPosition();
    // Measured from the stored height, since adding to the current one would make the object
    // drift.
    local.y = baseHeight +
              bobHeight * static_cast<float>(std::sin(engine::Time::Now() * bobSpeed + phase));
    Object().SetLocalPosition(local);
}

}  // namespace look
