/*
 * Sends a player who enters this portal to the arrival point of its target, and shows whether the
 * player's level is high enough. Two locks exist side by side: CheckLevel drives shownLocked, the
 * look and lockCollider, while the separate flag locked makes OnTriggerEnter ignore entries
 * without changing the look. StartWarp freezes the player, pulls it to the centre and schedules
 * the move. It also marks the target as waitingForPlayerExit, so the arrival there starts no warp
 * until the player has left that portal's trigger.
 */
#include "gameplay/progression/LevelTeleport.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include <glm/vec3.hpp>

#include "core/fx/FxsManager.h"
#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MaterialTweens.h"
#include "engine/scene/ObjectRef.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/PlayerLevel.h"
#include "gameplay/player/PlayerMovement.h"

using Zipwell::Scripts::GameplayEvents;
using Zipwell::Scripts::GameplayManager;
using Zipwell::Scripts::Player::PlayerLevel;
using Zipwell::Scripts::Player::PlayerMovement;

namespace {

constexpr float kBurstLifeTime = 1.0f;
constexpr float kPunch = 0.1f;
constexpr float kPunchDuration = 0.15f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;
constexpr float kPunchDelay = 0.1f;
constexpr float kEnterColorDuration = 0.5f;
constexpr float kExitColorDuration = 2.0f;

}  // namespace

void LevelTeleport::FillLevelText() {
    if (levelText == nullptr) {
        return;
    }
    levelText->SetText("LVL " + std::to_string(requiredLevel));
    // A requirement of 0 shows no label at all.
    levelText->Object().SetActive(requiredLevel != 0);
}

void LevelTeleport::SetLocked(bool isLocked) {
    // Remembered so that OnTriggerExit knows which colour to fade back to.
    shownLocked = isLocked;
    if (lockCollider != nullptr) {
        lockCollider->Object().SetActive(isLocked);
    }
    if (renderer != nullptr) {
        // An entry or exit colour tween still running would write over the new look.
        engine::Tweens::Kill(engine::TweenTarget(&renderer->MaterialInstance(kColorMaterialIndex)));
        renderer->SetColor(isLocked ? underLevelColor : activeColor, kColorMaterialIndex);
    }
    if (activeParticles != nullptr) {
        activeParticles->Object().SetActive(!isLocked);
    }
    if (lockedParticles != nullptr) {
        lockedParticles->Object().SetActive(isLocked);
    }
    // Unlocking takes down a message still on show; locking does not put one up, as that is left
    // to ShowLockedFeedback.
    if (!isLocked && lockedText != nullptr) {
        lockedText->Object().SetActive(false);
    }
}

void LevelTeleport::ShowLockedFeedback() {
    if (locked) {
        return;  // the tutorials' silent lock says nothing
    }
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnLockedPortal.Raise();
    }
    if (lockedText != nullptr) {
        lockedText->SetText("LVL " + std::to_string(requiredLevel) + " needed");
        lockedText->Object().SetActive(true);
        // Each call sets the end time anew, so repeated attempts keep the message up; OnFrame
        // hides it once the time is reached.
        lockedTextUntil = engine::Time::Now() + kLockedTextTime;
    }
    if (padlock != nullptr) {
        engine::SceneObject* const shaken = padlock;
        const glm::vec3 rest = padlockRest;
        // A shake cut off halfway leaves the padlock off to one side. Killing it and going back to
        // the recorded rest position keeps repeated shakes from adding up to a drift.
        engine::Tweens::Kill(engine::TweenTarget(*shaken));
        shaken->SetLocalPosition(rest);
        // A damped side-to-side rattle that ends where it began.
        engine::Tweens::To<float>(
            [] { return 0.0f; },
            [shaken, rest](float t) {
                // The sine makes three full swings as t goes from 0 to 1, and the factor 1 - t
                // shrinks them: the first peak, at t = 1/12, reaches about 0.92 of kShakeWidth,
                // and at t = 1 the offset is 0.
                const float swing = std::sin(t * 6.0f * glm::pi<float>()) * (1.0f - t);
                shaken->SetLocalPosition(rest + glm::vec3(kShakeWidth * swing, 0.0f, 0.0f));
            },
            1.0f, kShakeTime, engine::TweenTarget(*shaken));
    }
}

void LevelTeleport::OnFrame() {
    if (lockedText != nullptr && lockedText->Object().ActiveSelf() &&
        engine::Time::Now() >= lockedTextUntil) {
        lockedText->Object().SetActive(false);
    }
}

void LevelTeleport::LockWithOutViewChanges(bool isLocked) {
    // Only a change from locked to unlocked counts, so unlocking an already open portal starts no
    // second warp for a player standing in it.
    const bool released = locked && !isLocked;
    locked = isLocked;
    // Trigger contacts only tell of entering: a runner already inside would wait for good.
    if (released && !waitingForPlayerExit) {
        if (engine::SceneObject* player = playerInside.Get()) {
            StartWarp(*player);
        }
    }
}

void LevelTeleport::OnFirstFrame() {
    if (padlock != nullptr) {
        // Taken before any shake from this portal has moved the padlock, since every shake starts
        // from and returns to this position.
        padlockRest = padlock->LocalPosition();
    }
    if (lockedText != nullptr) {
        lockedText->Object().SetActive(false);
    }
    CheckLevel();
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPlayerLevelUp.Add(
            engine::Bind(this, &LevelTeleport::OnPlayerLevelUp));
    } else {
        engine::Log::Error("LevelTeleport: no gameplay hub; the portal will not hear level-ups");
    }
    if (activeParticles != nullptr) {
        // Kept because an arrival sets the rate to 0; OnTriggerExit puts this value back.
        rateAux = activeParticles->RateOverTime();
    }
}

void LevelTeleport::OnPlayerLevelUp(PlayerLevel& /*level*/) {
    // The argument is not trusted to be the registry's level: the same test runs either way.
    CheckLevel();
}

void LevelTeleport::CheckLevel() {
    const GameplayManager* root = GameplayManager::instance.Get();
    if (root == nullptr || root->playerLevel == nullptr) {
        engine::Log::Error("LevelTeleport: no gameplay root with the player's level");
        return;
    }
    // The level equal to the requirement opens the portal: with requiredLevel 3, level 2 locks and
    // level 3 unlocks. PlayerLevel announces a reset like a level-up, so this can also lock a
    // portal that was open.
    SetLocked(root->playerLevel->PlayerCurrentLevel() < requiredLevel);
}

// The player is known by the character controller on the object of the collider's body; a collider
// without a body never counts.
bool LevelTeleport::IsPlayer(const engine::Collider& other) {
    const engine::PhysicsBody* body = other.AttachedBody();
    return body != nullptr && body->Object().GetBehaviour<engine::CharacterController>() != nullptr;
}

void LevelTeleport::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        // Recorded before the lock test, so that LockWithOutViewChanges can warp a player who
        // walked in while the portal was locked. IsPlayer has already established that the body is
        // not null.
        playerInside = &other.AttachedBody()->Object();
    }
    if (locked) {
        return;
    }
    if (waitingForPlayerExit) {
        // The player has just arrived here: greet it, but do not send it straight back.
        if (activeParticles != nullptr) {
            activeParticles->Clear();
            // Clear removes the particles already out, and the zero rate keeps new ones from
            // appearing while the player stands here.
            activeParticles->SetRateOverTime(0.0f);
        }
        if (renderer != nullptr) {
            renderer->SetColor(kWarpColor, kColorMaterialIndex);
        }
        PlayBurst(warpDestinyParticlesPrefab);
        return;
    }
    if (IsPlayer(other)) {
        StartWarp(other.AttachedBody()->Object());
    }
}

void LevelTeleport::StartWarp(engine::SceneObject& player) {
    const GameplayManager* root = GameplayManager::instance.Get();
    PlayerMovement* movement = root != nullptr ? root->playerMovement : nullptr;
    // Everything the warp needs is tested before the first effect, so a portal with a missing part
    // neither freezes the player nor marks its target.
    if (movement == nullptr || targetTeleport == nullptr || targetTeleport->inPosition == nullptr ||
        warpParticlesPosition == nullptr) {
        engine::Log::Error("LevelTeleport: '" + Object().Name() +
                           "' needs the player's movement, a target portal with an arrival "
                           "point and a centre");
        return;
    }

    PlayBurst(warpParticlesPrefab);
    movement->StopMovement(kStopTime);
    // Set on the target before the player gets there. Its OnTriggerEnter would otherwise treat the
    // arrival as a fresh entry and start a warp of its own.
    targetTeleport->waitingForPlayerExit = true;

    const glm::vec3 centre = warpParticlesPosition->Position();
    // Only x and z are pulled to the centre, so the player keeps its height. The freeze above
    // stops OnFrame from steering against these tweens.
    engine::Tweens::MoveX(player, centre.x, kPullDuration);
    engine::Tweens::MoveZ(player, centre.z, kPullDuration);
    // With the delay of 0.1 s and the duration of 0.15 s, the punch is over 0.25 s after the warp
    // begins.
    engine::Tweens::Punch(player, glm::vec3(kPunch), kPunchDuration, kPunchVibrato,
                          kPunchElasticity)
        .SetEase(engine::Ease::OutCircular)
        .SetDelay(kPunchDelay);
    TweenColor(kWarpColor, kEnterColorDuration);

    if (UpdateService::Instance) {
        const engine::ObjectRef<PlayerMovement> mover(movement);
        const engine::ObjectRef<engine::SceneObject> arrival(targetTeleport->inPosition);
        // The player or the arrival point may be destroyed during the delay, and then nothing
        // moves. The arrival position is read when the action runs, so a point that has moved
        // meanwhile is followed.
        UpdateService::Instance->ExecuteActionAfterSeconds(kWarpDelay, [mover, arrival] {
            if (mover && arrival) {
                mover->Warp(arrival->Position());
            }
        });
    } else {
        engine::Log::Error("LevelTeleport: no timed action service; the player stays here");
    }
    // Before the player has moved: hearers see it still at this portal.
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnWarp.Raise();
    }
}

void LevelTeleport::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) {
        return;
    }
    playerInside = nullptr;
    // Arms the portal again: the next entry counts as a departure, not an arrival.
    waitingForPlayerExit = false;
    // Uses the lock state as it is now, so a level gained while the player stood inside shows in
    // the colour.
    TweenColor(shownLocked ? underLevelColor : activeColor, kExitColorDuration);
    if (activeParticles != nullptr) {
        activeParticles->SetRateOverTime(rateAux);
    }
}

void LevelTeleport::PlayBurst(const engine::Template& burst) const {
    // The burst is decoration: without a template, a centre or the effects manager it is left out
    // and the caller carries on.
    if (!burst || warpParticlesPosition == nullptr || !FxsManagerSystem::FxsManager::Instance) {
        return;
    }
    FxsManagerSystem::FxsManager::Instance->GetFx(burst, kBurstLifeTime)
        .SetPosition(warpParticlesPosition->Position());
}

// An entry fade of 0.5 s followed 0.3 s later by an exit fade of 2 s ends at 0.5 s and 2.3 s, so
// the exit colour is the one that stays.
void LevelTeleport::TweenColor(const engine::Color& color, float duration) {
    if (renderer == nullptr) {
        return;
    }
    // Entry and exit tweens may overlap; no kill, so the newest writes last and wins.
    engine::TweenMaterialColor(*renderer, kColorMaterialIndex, color, duration)
        .SetEase(engine::Ease::OutCubic);
}
