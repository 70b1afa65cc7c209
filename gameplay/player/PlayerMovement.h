#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace Zipwell::Scripts {
class NewJoystick;
}

namespace Zipwell::Scripts::Player {

class PlayerSpeed;

// Runs the player along the joystick's direction at the speed PlayerSpeed holds, with its own
// falling velocity, through the character controller. Any deflection runs at full speed: only
// the direction counts. Portals freeze it for a moment (StopMovement) and then move it to
// their partner (Warp).
class PlayerMovement : public engine::Behaviour {
public:
    // Set by the level designer.
    PlayerSpeed* speed = nullptr;
    // Found on creation: the scene's joystick, also when its object is inactive.
    engine::ObjectRef<NewJoystick> joystick;
    // Its gravity is off while movement is stopped.
    engine::PhysicsBody* rb = nullptr;
    // Moves the player with collision; also the player's collider for trigger volumes.
    engine::CharacterController* controller = nullptr;
    engine::TrailRenderer* trail = nullptr;
    // The dust kicked up by running; cleared with the trail on a warp.
    engine::ParticleEmitter* dust = nullptr;

    // Only the vertical component ever changes.
    glm::vec3 playerVelocity{0.0f};
    // Replaced on creation by the vertical component of the physics world's gravity.
    float gravityValue = -9.81f;
    // Set every free frame: the joystick gave a direction and the player ran along it.
    bool isMoving = false;
    // Game time before which the player may not move.
    float nextAvailableTime = 0.0f;

    // Freezes the player (no running, falling, turning or run animation) for `time` seconds.
    // A later call replaces the end of the window, also with an earlier one; each call
    // switches the body's gravity back on after its own `time`.
    void StopMovement(float time);
    bool CanMove() const;
    // Moves the player to `position` two frame waits from now, leaving no trail streak and
    // with the collider off until one frame after the move, so neither the place left nor
    // the path between sees the player. Ends with a small punch of the scale.
    void Warp(const glm::vec3& position);

    void OnCreate() override;
    void OnFrame() override;

private:
    // The controller touched ground during its last move.
    bool groundedPlayer() const;
    void RestoreGravity();
    // Move() on a disabled controller does nothing but warn; during a warp it is off.
    bool ControllerCanMove() const;
};

}  // namespace Zipwell::Scripts::Player
