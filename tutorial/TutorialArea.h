#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "pets/PlatformPress.h"

namespace Zipwell::Scripts {

// A platform of the tutorial's areas that takes the pressed look whenever the runner steps
// onto it, and does nothing else. Its object carries the trigger volume.
class TutorialArea : public engine::Behaviour {
public:
    // Set by the level designer (view, button, charMesh).
    PlatformPress press;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The entering collider is the runner's: its body carries the player's speed.
    static bool IsPlayer(const engine::Collider& other);
};

}  // namespace Zipwell::Scripts
