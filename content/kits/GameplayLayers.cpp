/*
 * Walks every layer index and writes both the gatherer's and the orbs' pairs, so repeated calls
 * set the same pairs to the same values.
 */
#include "content/kits/GameplayLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {

void ConfigureGameplayLayers(engine::PhysicsWorld& physics) {
    engine::Layers::Define(kOrbLayer, "Orb");
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        physics.SetLayerCollision(kGathererLayer, layer, layer == kOrbLayer);
        physics.SetLayerCollision(kOrbLayer, layer, layer == kGathererLayer);
    }
}

}  // namespace content
