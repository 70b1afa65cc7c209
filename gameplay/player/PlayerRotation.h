#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace Zipwell::Scripts {
class NewJoystick;
}

namespace Zipwell::Scripts::Player {

class PlayerMovement;

// Turns the player toward the joystick's direction in every physics step while it may move.
// The blend factor is the step time times rotationSpeed, at most 1: with the 0.02 s step and
// the default 90 the turn is immediate; lower values make it gradual.
class PlayerRotation : public engine::Behaviour {
public:
    static constexpr float kDefaultRotationSpeed = 90.0f;

    float rotationSpeed = kDefaultRotationSpeed;
    // Found on creation: the scene's joystick (also inactive) and the registry's movement.
    engine::ObjectRef<NewJoystick> joystick;
    PlayerMovement* playerMovement = nullptr;

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace Zipwell::Scripts::Player
