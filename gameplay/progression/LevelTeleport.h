#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Zipwell::Scripts::Player {
class PlayerLevel;
}

// A portal, one of a pair. Running into an open portal pulls the player to its centre,
// freezes it and warps it to the partner's arrival point. Below `requiredLevel` it shows its
// locked colour and particles and its lock collider blocks the way; every level change makes
// it look again. The arrival end ignores the player until the player has stepped out, so an
// arrival never bounces back. The tutorials can also lock it silently. Its object carries the
// trigger volume.
class LevelTeleport : public engine::Behaviour {
public:
    // The portal colour while a warp runs.
    static constexpr engine::Color kWarpColor = engine::Color::Yellow();
    // The renderer's material that carries the portal colour.
    static constexpr int kColorMaterialIndex = 1;
    static constexpr float kStopTime = 0.7f;
    static constexpr float kPullDuration = 0.35f;
    static constexpr float kWarpDelay = 0.35f;

    // Set by the level designer.
    int requiredLevel = 1;
    // Its object is active while the portal is shown locked.
    engine::Collider* lockCollider = nullptr;
    // Where a player warped here is put; inside this portal's volume, so that the arrival is
    // noticed and the player has to step out before the portal works again.
    engine::SceneObject* inPosition = nullptr;
    engine::TextLabel3D* levelText = nullptr;
    LevelTeleport* targetTeleport = nullptr;
    // This portal is the arrival end of a warp until the player leaves its volume.
    bool waitingForPlayerExit = false;
    engine::MeshRenderer* renderer = nullptr;
    engine::Color activeColor = engine::Color::White();
    engine::Color underLevelColor = engine::Color::Grey();
    engine::ParticleEmitter* lockedParticles = nullptr;
    engine::ParticleEmitter* activeParticles = nullptr;
    engine::Template warpParticlesPrefab;
    engine::Template warpDestinyParticlesPrefab;
    // The portal's centre: where the bursts play and the player is pulled to.
    engine::SceneObject* warpParticlesPosition = nullptr;
    // The tutorials' silent lock: everything entering is ignored, and nothing looks different.
    bool locked = false;
    // The designer's emission rate over time of activeParticles, remembered on first frame.
    float rateAux = 0.0f;
    // Why a locked portal stays shut: shown for kLockedTextTime when the runner walks into
    // the lock, while the padlock shakes.
    engine::TextLabel3D* lockedText = nullptr;
    engine::SceneObject* padlock = nullptr;
    static constexpr float kLockedTextTime = 1.6f;
    static constexpr float kShakeTime = 0.45f;
    static constexpr float kShakeWidth = 0.18f;

    // Shows the portal locked or open (lock collider, colour, particles) at once; the silent
    // `locked` flag stays as it is.
    void SetLocked(bool locked);
    // Released while the player stands inside (and not as the arrival end), it warps at once.
    void LockWithOutViewChanges(bool locked);
    // "LVL n needed" over the portal for a moment, and a shake of the padlock.
    void ShowLockedFeedback();
    // Content build step: "LVL {requiredLevel}" on the label, hidden for level 0.
    void FillLevelText();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void CheckLevel();
    void OnPlayerLevelUp(Zipwell::Scripts::Player::PlayerLevel& level);
    void PlayBurst(const engine::Template& burst) const;
    void TweenColor(const engine::Color& color, float duration);
    // The entering collider belongs to the player: its attached body carries the controller.
    static bool IsPlayer(const engine::Collider& other);
    void StartWarp(engine::SceneObject& player);

    // The look SetLocked last gave: where the colour settles after a warp.
    bool shownLocked = false;
    // The player's object while it is inside the volume, locked or not.
    engine::ObjectRef<engine::SceneObject> playerInside;
    double lockedTextUntil = 0.0;
    glm::vec3 padlockRest{0.0f};
};
