// gameplay: the runner's game: the gameplay root and its event hub, orbs and their gathering,
// the wallet, the tuned values, material zones, water waves and floating texts. Its sub-folders sit
// one above the other: player/ (the player's level, speed, movement, animations) builds on these
// files, progression/ (portals, the level-up platform, the experience bar) on the player.
// Depends on: core (timing, fx, util, events, input, camera).
// Start here (the root every gameplay behaviour reaches the others through), then
// GameplayEvents.h, SpeedOrb.h and Gatherer.h, player/PlayerMovement.h and PlayerLevel.h,
// progression/LevelTeleport.h.

#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayEvents.h"

namespace Zipwell::Scripts {

class Wallet;
namespace Player {
class PlayerLevel;
class PlayerMovement;
class PlayerSpeed;
}  // namespace Player

// The behaviour on the gameplay root. Its creation must come before every other gameplay
// behaviour of the scene: it makes the gameplay event hub that the others join on their own
// creation, and it is the registry through which they reach the player's level, speed,
// wallet and movement. It also hides the tap-to-start hint once play has begun.
class GameplayManager : public engine::Behaviour {
public:
    // Seconds from the first drag until the tap-to-start hint goes.
    static constexpr float kHideTapToStartDelay = 2.0f;

    // The live gameplay root; reads empty once it is gone.
    static engine::ObjectRef<GameplayManager> instance;

    // Set by the level designer, never changed by code.
    Player::PlayerLevel* playerLevel = nullptr;
    Player::PlayerSpeed* playerSpeed = nullptr;
    Wallet* wallet = nullptr;
    Player::PlayerMovement* playerMovement = nullptr;
    engine::SceneObject* tapToStart = nullptr;

    // The hub this root made (also GameplayEvents::instance while this root is live).
    GameplayEvents& Events() const { return *gameplayEvents; }

    // Heard on the touch input's drag list until the first drag: schedules the hint's hide.
    void OnDrag(glm::vec2 offset);
    // Heard on the first-run tutorial's start list: hides the hint at once. The tutorial
    // lives in a layer above this one, so it adds this handler to its own list (see
    // TutorialManager) rather than this root reaching up for it.
    void OnTutorialStart();

    // Told by a player movement on every frame it runs the runner. Keys steer without a drag,
    // so the frame of this root after the registry's movement first ran schedules the hide
    // as well.
    void OnRunnerMoved(const Player::PlayerMovement& movement);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void HideTapToStart();
    void ScheduleHide();

    bool hideScheduled = false;
    bool runnerMoved = false;

    std::unique_ptr<GameplayEvents> gameplayEvents;
};

}  // namespace Zipwell::Scripts
