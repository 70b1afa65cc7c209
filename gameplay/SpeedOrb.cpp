/*
 * Takes an orb through being collected, hidden and grown back, and seats orbs on the floor as a
 * content build step. Collect raises the hub's event while the orb is still showing, then switches
 * the collider's object off and hands Return to the timed action service. Whether that object is
 * active is the only record of the orb being away, so Collect and Return share no flag of their
 * own.
 */
#include "gameplay/SpeedOrb.h"

#include <glm/vec3.hpp>

#include "core/fx/FxsManager.h"
#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"

namespace Zipwell::Scripts {

namespace {

constexpr float kFxLifeTime = 1.0f;
constexpr float kGrowDuration = 0.75f;
constexpr float kSnapRayLength = 100.0f;
constexpr float kSnapHeight = 1.0f;

}  // namespace

int SpeedOrb::EnergyAmount() const {
    // Worked out afresh on each call: with orbExperience 5 and worth 3 it gives 15.
    return GlobalVariables::orbExperience * worth;
}

void SpeedOrb::Collect() {
    if (collider == nullptr) {
        engine::Log::Error("SpeedOrb: no collider is set on " + Object().Name());
        return;
    }
    // Keeps a second touch before the return from paying out again. An inactive parent of the
    // collider's object counts as away too.
    if (!collider->Object().ActiveInHierarchy()) {
        return;
    }
    // Every hearer (wallet, level, speed, then the tutorial, in subscription order) reads
    // EnergyAmount inside this raise.
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnSpeedOrbCollected.Raise(*this);
    }
    collider->Object().SetActive(false);
    if (UpdateService::Instance) {
        // Read now: a later change of the delay does not move a pending return.
        UpdateService::Instance->ExecuteActionAfterSeconds(GlobalVariables::orbReactivationTime,
                                                           engine::Bind(this, &SpeedOrb::Return));
    } else {
        engine::Log::Error("SpeedOrb: no timed action service; the orb will not come back");
    }
    if (collectFX && FxsManagerSystem::FxsManager::Instance) {
        FxsManagerSystem::FxsManager::Instance->GetFx(collectFX, kFxLifeTime)
            .SetPosition(Object().Position());
    }
}

void SpeedOrb::Return() {
    // Shrunk before the collider's object is switched on, so the orb does not show at full size
    // first.
    Object().SetLocalScale(0.0f);
    engine::Tweens::ScaleTo(Object(), glm::vec3(1.0f), kGrowDuration)
        .SetEase(engine::Ease::OutElastic);
    if (collider != nullptr) {
        collider->Object().SetActive(true);
    }
}

void SpeedOrb::CheckDistance(engine::World& world) {
    if (!engine::PhysicsWorld::HasCurrent()) {
        engine::Log::Error("SpeedOrb.CheckDistance: there is no physics world to cast rays in");
        return;
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    for (SpeedOrb* orb : world.FindAll<SpeedOrb>()) {
        if (orb->ignoreDistance) {
            continue;
        }
        engine::RaycastHit hit;
        if (physics.Raycast(orb->Object().Position(), glm::vec3(0.0f, -1.0f, 0.0f), hit,
                            kSnapRayLength)) {
            // A hit at y = 2.5 puts the orb at y = 3.5.
            orb->Object().SetPosition(hit.point + glm::vec3(0.0f, kSnapHeight, 0.0f));
        }
    }
}

}  // namespace Zipwell::Scripts
