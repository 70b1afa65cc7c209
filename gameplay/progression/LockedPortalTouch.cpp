#include "gameplay/progression/LockedPortalTouch.h"

#include "engine/physics/CharacterController.h"
#include "gameplay/progression/LevelTeleport.h"

void LockedPortalTouch::OnTriggerEnter(engine::Collider& other) {
    // The runner's own capsule, not the volumes it carries (its orb gatherer).
    if (portal != nullptr && dynamic_cast<engine::CharacterController*>(&other) != nullptr) {
        portal->ShowLockedFeedback();
    }
}
