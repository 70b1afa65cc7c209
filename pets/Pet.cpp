/*
 * Moves a pet towards a slot anchor and turns it towards a pivot, covering a fraction of the
 * remaining way in each step. SetTarget stores both objects and registers MovePet with
 * UpdateService, and following records that registration. Dispose, which OnDisable also runs,
 * cancels it, so a pet that was disabled stands still until SetTarget is called again.
 */
#include "pets/Pet.h"

#include <algorithm>

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Quaternion.h"
#include "engine/time/Time.h"

namespace Zipwell::Scripts {

void Pet::SetTarget(engine::SceneObject& slotPosition, engine::SceneObject& newPivot) {
    positionToFollow = &slotPosition;
    pivot = &newPivot;
    // The service keeps duplicates: a pet moved between slots must not follow twice as fast.
    if (!following && UpdateService::Instance) {
        UpdateService::Instance->AddActionToUpdate(engine::Bind(this, &Pet::MovePet));
        following = true;
    }
    Object().SetPosition(slotPosition.Position());
}

void Pet::MovePet() {
    if (positionToFollow == nullptr || pivot == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // At speed 5 a frame of 0.02 s covers 0.1 of the remaining distance. A frame of 0.5 s would
    // give 2.5 and overshoot the anchor, hence the limit of 1.
    const float t = std::clamp(dt * movementSpeed, 0.0f, 1.0f);
    const glm::vec3 position = Object().Position();
    Object().SetPosition(position + (positionToFollow->Position() - position) * t);
    const glm::vec3 direction = PlayerDirection();
    // A zero vector has no facing, so a pet exactly on the pivot keeps its rotation.
    if (engine::IsZero(direction)) {
        return;
    }
    const glm::quat target = engine::LookRotation(direction);
    const float r = std::clamp(dt * rotationSpeed, 0.0f, 1.0f);
    Object().SetRotation(engine::Slerp(Object().Rotation(), target, r));
}

glm::vec3 Pet::PlayerDirection() const {
    if (pivot == nullptr) {
        return glm::vec3(0.0f);
    }
    return pivot->Position() - Object().Position();
}

void Pet::Dispose() {
    if (following && UpdateService::Instance) {
        UpdateService::Instance->CancelAction(engine::Bind(this, &Pet::MovePet));
    }
    following = false;
}

void Pet::OnDisable() {
    Dispose();
}

}  // namespace Zipwell::Scripts
