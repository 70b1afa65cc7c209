/*
 * Finds the orb through the touched collider's body and leaves the rest to Collect; bodiless
 * colliders and bodies without an orb are ignored.
 */
#include "gameplay/Gatherer.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/SpeedOrb.h"

namespace Zipwell::Scripts {

void Gatherer::OnTriggerEnter(engine::Collider& other) {
    engine::PhysicsBody* body = other.AttachedBody();
    if (body == nullptr) {
        return;
    }
    if (SpeedOrb* orb = body->Object().GetBehaviour<SpeedOrb>()) {
        orb->Collect();
    }
}

}  // namespace Zipwell::Scripts
