#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "pets/PlatformPress.h"

namespace Zipwell::Scripts {
class TutorialManager;
}

// The launcher platform near the spawn: stepping onto it starts the first-run tutorial, once.
// Gone for a player who has seen the tutorial. Its object carries the trigger volume.
class TutorialLauncher : public engine::Behaviour {
public:
    // Set by the level designer (and press.view, press.button, press.charMesh).
    Zipwell::Scripts::TutorialManager* tutorialManager = nullptr;
    engine::Collider* collider = nullptr;
    PlatformPress press;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
