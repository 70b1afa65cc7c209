/*
 * Finds the runner through the world's first PlayerMovement, null when there is none, and turns a
 * ground vector's x and z into the drag, dropping its height.
 */
#include "content/player/RunnerSteering.h"

#include "engine/scene/World.h"
#include "gameplay/player/PlayerMovement.h"

namespace content {

const engine::SceneObject* RunnerSteering::Runner(const engine::World& world) const {
    const auto* movement = world.FindFirst<Zipwell::Scripts::Player::PlayerMovement>();
    return movement != nullptr ? &movement->Object() : nullptr;
}

glm::vec2 RunnerSteering::DragToward(const glm::vec3& ground) const {
    return glm::vec2(ground.x, ground.z);
}

}  // namespace content
