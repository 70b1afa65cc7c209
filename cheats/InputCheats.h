#pragma once

#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {

// The developer's cheat keys, each acting in the frame its key goes down, in this order when
// several go down together: keypad plus (10 speed energy, then 50 coins), space (200
// experience), R (back to level 1 with no coins, the minimum speed and no pets: all progress),
// C (a random pet), I (the inventory room opens or closes). Each target is looked up at the
// press as the one of its kind in the scene; a missing one is skipped.
//
// The keys are heard only while no screen field has the keyboard focus: what is typed into a
// field is the field's. Content puts this behaviour into the scene in developer mode only, so a
// player's R never resets anything.
class InputCheats : public engine::Behaviour {
public:
    static constexpr float kSpeedEnergy = 10.0f;
    static constexpr int kCoins = 50;
    static constexpr float kExperience = 200.0f;

    void OnFrame() override;
};

}  // namespace Zipwell::Scripts
