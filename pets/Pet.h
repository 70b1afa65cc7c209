#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace Zipwell::Scripts {

// On every pet's logic instance: eases it after its active slot's anchor and turns it to face
// the player. Only pets in an active slot follow: the follow step is registered when the pet
// enters a slot and cancelled when its object is deactivated or destroyed.
//
// Content: movementSpeed and rotationSpeed per logic template if they differ from 5 and 10.
class Pet : public engine::Behaviour {
public:
    engine::SceneObject* positionToFollow = nullptr;
    engine::SceneObject* pivot = nullptr;
    float movementSpeed = 5.0f;
    float rotationSpeed = 10.0f;

    // Follows slotPosition from now on (one follow step however often it is called) and jumps
    // to it at once.
    void SetTarget(engine::SceneObject& slotPosition, engine::SceneObject& pivot);
    // The follow step, every frame while registered.
    void MovePet();
    glm::vec3 PlayerDirection() const;
    bool IsFollowing() const { return following; }
    // Cancels the follow step.
    void Dispose();

    void OnDisable() override;

private:
    bool following = false;
};

}  // namespace Zipwell::Scripts
