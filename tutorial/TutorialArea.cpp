/*
 * Captures the platform's raised look on the first frame and plays the press when a collider
 * enters whose attached body's object has a PlayerSpeed; colliders without a body are ignored.
 */
#include "tutorial/TutorialArea.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/player/PlayerSpeed.h"

namespace Zipwell::Scripts {

void TutorialArea::OnFirstFrame() {
    press.Capture();
}

void TutorialArea::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        press.Play();
    }
}

bool TutorialArea::IsPlayer(const engine::Collider& other) {
    const engine::PhysicsBody* body = other.AttachedBody();
    return body != nullptr && body->Object().GetBehaviour<Player::PlayerSpeed>() != nullptr;
}

}  // namespace Zipwell::Scripts
