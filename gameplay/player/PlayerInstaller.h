#pragma once

#include "engine/scene/Behaviour.h"

class SimpleFollowCamera;

namespace Zipwell::Scripts::Player {

// Points the gameplay camera at the player as soon as the player exists, so the first frame
// already shows the player from the camera's resting place.
class PlayerInstaller : public engine::Behaviour {
public:
    // Set by the level designer.
    SimpleFollowCamera* followCamera = nullptr;

    void OnCreate() override;
};

}  // namespace Zipwell::Scripts::Player
