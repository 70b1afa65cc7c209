/*
 * Blends the object's rotation toward the joystick's direction in the physics step, using the
 * joystick and the movement object that OnCreate looks up once.
 */
#include "gameplay/player/PlayerRotation.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/player/PlayerMovement.h"

namespace Zipwell::Scripts::Player {

void PlayerRotation::OnCreate() {
    joystick = GetWorld().FindFirst<NewJoystick>(/*includeInactive=*/true);
    if (!joystick) {
        engine::Log::Error("PlayerRotation: the scene has no NewJoystick to turn by");
    }
    if (const GameplayManager* root = GameplayManager::instance.Get()) {
        playerMovement = root->playerMovement;
    }
    if (playerMovement == nullptr) {
        engine::Log::Error("PlayerRotation: the gameplay root names no player movement");
    }
}

void PlayerRotation::OnPhysicsStep() {
    if (!joystick) {
        return;
    }
    const glm::vec3 direction = joystick->Direction();
    // A zero direction gives no heading to look along, so the player keeps the facing it last had.
    if (engine::IsZero(direction)) {
        return;
    }
    if (playerMovement != nullptr && !playerMovement->CanMove()) {
        return;
    }
    const glm::quat target = engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    // With rotationSpeed 10 and a 0.02 s step the factor is 0.2, a fifth of the remaining turn;
    // the clamp stops larger products from passing the target.
    const float factor = engine::Clamp01(engine::Time::FixedDeltaTime() * rotationSpeed);
    Object().SetRotation(engine::Slerp(Object().Rotation(), target, factor));
}

}  // namespace Zipwell::Scripts::Player
