#include "gameplay/GameplayManager.h"

#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"

namespace Zipwell::Scripts {

engine::ObjectRef<GameplayManager> GameplayManager::instance;

void GameplayManager::OnCreate() {
    instance = this;
    // Replaces the hub of an earlier load together with every handler on it.
    gameplayEvents = std::make_unique<GameplayEvents>();
    if (InputManager::Instance) {
        InputManager::Instance->OnDragEv.Add(engine::Bind(this, &GameplayManager::OnDrag));
    } else {
        engine::Log::Error("GameplayManager: there is no touch input to hear the first drag");
    }
}

void GameplayManager::OnDestroyed() {
    // The touch input outlives the scene: a root left before the first drag must not stay
    // on its list.
    if (InputManager::Instance) {
        InputManager::Instance->OnDragEv.Remove(engine::Bind(this, &GameplayManager::OnDrag));
    }
}

void GameplayManager::OnDrag(glm::vec2 /*offset*/) {
    ScheduleHide();
}

void GameplayManager::OnRunnerMoved(const Player::PlayerMovement& movement) {
    if (&movement == playerMovement) {
        runnerMoved = true;
    }
}

void GameplayManager::OnFrame() {
    if (!hideScheduled && runnerMoved) {
        ScheduleHide();
    }
}

void GameplayManager::ScheduleHide() {
    // Only the first drag (or keyed run) counts: later ones must not schedule another hide.
    if (hideScheduled) {
        return;
    }
    hideScheduled = true;
    if (InputManager::Instance) {
        InputManager::Instance->OnDragEv.Remove(engine::Bind(this, &GameplayManager::OnDrag));
    }
    if (!UpdateService::Instance) {
        engine::Log::Error(
            "GameplayManager: no timed action service to hide the tap-to-start hint");
        return;
    }
    // A member callback, so a hide still pending when this root is destroyed does nothing.
    UpdateService::Instance->ExecuteActionAfterSeconds(
        kHideTapToStartDelay, engine::Bind(this, &GameplayManager::HideTapToStart));
}

void GameplayManager::OnTutorialStart() {
    HideTapToStart();
}

void GameplayManager::HideTapToStart() {
    if (tapToStart != nullptr) {
        tapToStart->SetActive(false);
    }
}

}  // namespace Zipwell::Scripts
