#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace content {

// Gives the coin label a small scale punch at every gain, so each orb answers on the HUD too.
// Joins the gameplay hub on creation, like the wallet's own view.
class PunchOnCoinGain : public engine::Behaviour {
public:
    float strength = 0.18f;
    float duration = 0.25f;

    void OnCreate() override;

private:
    void OnCoinCollected(int amount);

    engine::Tween punch;
};

}  // namespace content
