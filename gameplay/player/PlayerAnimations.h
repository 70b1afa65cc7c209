#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace Zipwell::Scripts {
class NewJoystick;
}

namespace Zipwell::Scripts::Player {

class PlayerMovement;
class PlayerSpeed;

// Feeds the run animation: "XSpeed" is the normalised speed (0.1 at minSpeed .. 1.0 at
// maxSpeed) while the player is steered and free to move, 0 otherwise.
class PlayerAnimations : public engine::Behaviour {
public:
    static constexpr const char* X_SPEED_PARAMETER = "XSpeed";

    // Set by the level designer.
    PlayerSpeed* playerSpeed = nullptr;
    engine::Animator* animator = nullptr;
    // Found on creation: the scene's joystick (also inactive) and the registry's movement.
    engine::ObjectRef<NewJoystick> joystick;
    PlayerMovement* playerMovement = nullptr;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Zipwell::Scripts::Player
