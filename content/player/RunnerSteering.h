#pragma once

#include "engine/app/ScriptPlayer.h"

namespace content {

// How an input script's 'walk' steers the runner: the object that carries the player's
// movement, sent along the ground by the joystick's rule (screen right is world +x, screen up
// is +z), and there once its feet are within half a platform's step of the target.
class RunnerSteering : public engine::ScriptSteering {
public:
    static constexpr float kReach = 0.5f;

    const engine::SceneObject* Runner(const engine::World& world) const override;
    glm::vec2 DragToward(const glm::vec3& ground) const override;
    float Reach() const override { return kReach; }
};

}  // namespace content
