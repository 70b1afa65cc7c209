/*
 * Moves the player each free frame in two steps, one along the joystick and one for falling, and
 * carries out the timed freeze and the jump to a new place. nextAvailableTime gates the whole
 * frame step, while the controller's enabled state gates only the moves. StopMovement and Warp do
 * their first part at once and hand the rest to UpdateService, which runs it seconds or frames
 * later.
 */
#include "gameplay/player/PlayerMovement.h"

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/NewJoystick.h"
#include "gameplay/player/PlayerSpeed.h"

namespace Zipwell::Scripts::Player {

namespace {

// The arrival punch of a warp.
constexpr float kWarpPunch = 0.1f;
constexpr float kWarpPunchDuration = 0.15f;
constexpr int kWarpPunchVibrato = 10;
constexpr float kWarpPunchElasticity = 1.0f;
// ExecuteActionAfterFrames(n) runs after n + 1 frame waits: the move comes after two, and
// the collider returns one frame after the move.
constexpr int kWarpMoveFrames = 1;
constexpr int kWarpColliderFrames = 2;

float GameTime() {
    return static_cast<float>(engine::Time::Now());
}

}  // namespace

void PlayerMovement::OnCreate() {
    joystick = GetWorld().FindFirst<NewJoystick>(/*includeInactive=*/true);
    if (!joystick) {
        engine::Log::Error("PlayerMovement: the scene has no NewJoystick; the player cannot steer");
    }
    // Without a physics world the default gravity stays in use.
    if (engine::PhysicsWorld::HasCurrent()) {
        gravityValue = engine::PhysicsWorld::Current().Gravity().y;
    }
    if (speed == nullptr || controller == nullptr) {
        engine::Log::Error("PlayerMovement: speed and controller must be set on " +
                           Object().Name());
    }
}

bool PlayerMovement::CanMove() const {
    return nextAvailableTime <= GameTime();
}

bool PlayerMovement::groundedPlayer() const {
    return controller != nullptr && controller->IsGrounded();
}

bool PlayerMovement::ControllerCanMove() const {
    return controller != nullptr && controller->IsActiveAndEnabled();
}

void PlayerMovement::OnFrame() {
    // Returning before anything is integrated leaves playerVelocity as it was, so the time spent
    // frozen adds no falling speed.
    if (nextAvailableTime > GameTime()) {
        return;
    }
    // Landing ends the build-up of falling speed, which would otherwise grow for as long as the
    // player stands. Gravity is added again below, so a grounded player is still pressed down a
    // little: at -9.81 and a frame of 0.02 s the velocity becomes about -0.196 and the move about
    // -0.004.
    if (groundedPlayer() && playerVelocity.y < 0.0f) {
        playerVelocity.y = 0.0f;
    }
    const float dt = engine::Time::DeltaTime();
    // Normalised: a small deflection runs as fast as a full one.
    const glm::vec3 dir = joystick ? engine::Normalize(joystick->Direction()) : glm::vec3(0.0f);
    const float runSpeed = speed != nullptr ? speed->Value() : 0.0f;
    // Scaled by the frame time: at speed 5 a frame of 0.02 s covers 0.1 units.
    if (ControllerCanMove()) {
        controller->Move(dir * dt * runSpeed);
    }
    isMoving = !engine::IsZero(dir);
    if (isMoving) {
        Object().SetForward(dir);
        if (GameplayManager* root = GameplayManager::instance.Get()) {
            root->OnRunnerMoved(*this);
        }
    }
    playerVelocity.y += gravityValue * dt;
    if (ControllerCanMove()) {
        controller->Move(playerVelocity * dt);
    }
}

void PlayerMovement::StopMovement(float time) {
    // An end time, not a countdown: a call at 10 s with a time of 0.5 blocks movement until 10.5.
    // OnFrame lifts the freeze by comparing the clock, so only the body's gravity needs the timed
    // action.
    nextAvailableTime = GameTime() + time;
    if (rb != nullptr) {
        // The body's gravity is separate from playerVelocity, so skipping the work in OnFrame
        // would not stop it.
        rb->SetUseGravity(false);
    }
    if (UpdateService::Instance) {
        UpdateService::Instance->ExecuteActionAfterSeconds(
            time, engine::Bind(this, &PlayerMovement::RestoreGravity));
    } else {
        engine::Log::Error("PlayerMovement: no timed action service to restore gravity");
    }
}

void PlayerMovement::RestoreGravity() {
    if (rb != nullptr) {
        rb->SetUseGravity(true);
    }
}

void PlayerMovement::Warp(const glm::vec3& position) {
    if (trail != nullptr) {
        trail->Clear();
    }
    if (controller != nullptr) {
        // This also makes ControllerCanMove false, so OnFrame moves nothing through the controller
        // until the last action below has run.
        controller->SetEnabled(false);
    }
    if (!UpdateService::Instance) {
        engine::Log::Error("PlayerMovement: no timed action service to warp with");
        return;
    }
    // Lambdas carry the target; the reference keeps a warp pending past a destroyed player
    // from touching it.
    const engine::ObjectRef<PlayerMovement> self(this);
    // The position is captured by value, because the caller's reference may be gone when the
    // action runs.
    UpdateService::Instance->ExecuteActionAfterFrames(kWarpMoveFrames, [self, position] {
        if (!self) {
            return;
        }
        self->Object().SetPosition(position);
        // The trail lays its points after the frame, so a clear right after the move leaves
        // no ribbon back to where the player was.
        if (self->trail != nullptr) {
            self->trail->Clear();
        }
        if (self->dust != nullptr) {
            self->dust->Clear();
        }
        engine::Tweens::Punch(self->Object(), glm::vec3(kWarpPunch), kWarpPunchDuration,
                              kWarpPunchVibrato, kWarpPunchElasticity);
    });
    UpdateService::Instance->ExecuteActionAfterFrames(kWarpColliderFrames, [self] {
        if (self && self->controller != nullptr) {
            self->controller->SetEnabled(true);
        }
    });
}

}  // namespace Zipwell::Scripts::Player
