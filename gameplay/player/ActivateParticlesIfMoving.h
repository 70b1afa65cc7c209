#pragma once

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts::Player {
class PlayerMovement;
}

// Lets the player's trail particles emit only while the player runs: the emitter's rate over
// distance is the designer's while moving and 0 while standing or stopped.
class ActivateParticlesIfMoving : public engine::Behaviour {
public:
    // Set by the level designer.
    engine::ParticleEmitter* particles = nullptr;
    // Taken from the gameplay root on first frame.
    Zipwell::Scripts::Player::PlayerMovement* playerMovement = nullptr;
    bool active = false;
    // The designer's rate over distance, remembered on first frame.
    float aux = 0.0f;

    void OnFirstFrame() override;
    void OnFrame() override;
};
