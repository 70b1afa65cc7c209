/*
 * Turns steering into one animator value per frame: the joystick and the movement decide whether
 * the player runs, and PlayerSpeed supplies how fast. References are looked up once at creation,
 * and OnFrame copes with missing ones.
 */
#include "gameplay/player/PlayerAnimations.h"

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerSpeed.h"

namespace Zipwell::Scripts::Player {

void PlayerAnimations::OnCreate() {
    // NewJoystick can deactivate its own object when hidden, so an active-only search could miss
    // it.
    joystick = GetWorld().FindFirst<NewJoystick>(/*includeInactive=*/true);
    if (!joystick) {
        engine::Log::Error("PlayerAnimations: the scene has no NewJoystick");
    }
    if (const GameplayManager* root = GameplayManager::instance.Get()) {
        playerMovement = root->playerMovement;
    }
    if (playerMovement == nullptr) {
        engine::Log::Error("PlayerAnimations: the gameplay root names no player movement");
    }
}

void PlayerAnimations::OnFrame() {
    if (animator == nullptr) {
        return;
    }
    bool running = false;
    // The joystick still reports a direction during a StopMovement pause, so CanMove must agree
    // too.
    if (joystick && !engine::IsZero(joystick->Direction())) {
        running = playerMovement == nullptr || playerMovement->CanMove();
    }
    const float value = running && playerSpeed != nullptr ? playerSpeed->Normalized() : 0.0f;
    animator->SetFloat(X_SPEED_PARAMETER, value);
}

}  // namespace Zipwell::Scripts::Player
