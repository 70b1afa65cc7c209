#pragma once

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class SimpleFollowCamera;

namespace Zipwell::Scripts::Player {
class PlayerLevel;
class PlayerLevelsDefinition;
class PlayerMovement;
class PlayerSpeed;
}  // namespace Zipwell::Scripts::Player

namespace content {

// What the rest of the scene wires to the runner.
struct PlayerRig {
    engine::SceneObject* object = nullptr;
    Zipwell::Scripts::Player::PlayerLevel* level = nullptr;
    Zipwell::Scripts::Player::PlayerSpeed* speed = nullptr;
    Zipwell::Scripts::Player::PlayerMovement* movement = nullptr;
};

// The runner: tag "Player" on the "Player" layer, its body, character controller, level, speed,
// movement, rotation, run animation and camera installer on one object (in the order their
// creation needs: level before speed), a model with a face and limbs that the "XSpeed" run
// cycle swings, a trail and dust at its feet that only flow while it runs, and the orb
// gatherer volume on a layer of its own. `spawn` is where its feet stand.
//
// The speed bar (slider, fill, gradient) is the HUD's; the caller sets it on `speed` before
// the scene's creation pass.
class PlayerBuilder {
public:
    // The capsule: its centre stands this high above the floor (half the height plus the skin).
    static constexpr float kRadius = 0.4f;
    static constexpr float kHeight = 1.8f;
    static constexpr float kStandingHeight = 0.98f;
    static constexpr float kGathererRadius = 0.9f;

    static PlayerRig Build(engine::World& world, glm::vec3 spawn,
                           Zipwell::Scripts::Player::PlayerLevelsDefinition& levels,
                           SimpleFollowCamera& camera);

private:
    static void BuildModel(engine::SceneObject& player, PlayerRig& rig);
    static void BuildTrail(engine::SceneObject& player);
};

}  // namespace content
