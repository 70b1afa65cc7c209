#include "core/flow/GameManager.h"

#include <string>

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/FailedPopupClosedEvent.h"
#include "core/events/ForceOverrideUserLevelEvent.h"
#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "core/flow/DefaultLevelManager.h"
#include "core/flow/DefaultUserManager.h"
#include "core/flow/IGameFlowUI.h"
#include "core/flow/StartSceneLoadStrategy.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

engine::ObjectRef<GameManager> GameManager::Instance;

namespace {

EventSystem::GameEventSystem* Bus() {
    if (!DefaultGameEventSystemManager::Instance) {
        return nullptr;
    }
    return &DefaultGameEventSystemManager::Instance->GameEventSystem();
}

void OpenPopup(const std::string& popUpName) {
    IGameFlowUI* const ui = IGameFlowUI::Current();
    if (ui == nullptr) {
        engine::Log::Warning("Game flow: there is no UI to open \"" + popUpName + "\" on");
        return;
    }
    ui->OpenGameFlowPopup(popUpName, false);
}

}  // namespace

void GameManager::OnCreate() {
    Instance = this;
    engine::Platform::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameManager::OnFirstFrame() {
    if (EventSystem::GameEventSystem* const bus = Bus()) {
        bus->AddEventListener<ForceReloadLevelEvent>(
            engine::Bind(this, &GameManager::ForceReloadLevelEventHandler));
        bus->AddEventListener<EventSystem::FailedPopupClosedEvent>(
            engine::Bind(this, &GameManager::FailedPopupClosedEventHandler));
        bus->AddEventListener<EventSystem::SuccessPopupClosedEvent>(
            engine::Bind(this, &GameManager::SuccessPopupClosedEventHandler));
    } else {
        engine::Log::Error("Game flow: there is no event bus; reload requests will not be heard");
    }
    // No fade-in first: the fade-out after the load starts from an opaque mask, so the first
    // level is revealed from behind it whatever the screen showed while loading.
    LoadCurrentLevel();
}

void GameManager::OnDestroyed() {
    if (EventSystem::GameEventSystem* const bus = Bus()) {
        bus->RemoveEvent<ForceReloadLevelEvent>(
            engine::Bind(this, &GameManager::ForceReloadLevelEventHandler));
        bus->RemoveEvent<EventSystem::FailedPopupClosedEvent>(
            engine::Bind(this, &GameManager::FailedPopupClosedEventHandler));
        bus->RemoveEvent<EventSystem::SuccessPopupClosedEvent>(
            engine::Bind(this, &GameManager::SuccessPopupClosedEventHandler));
    }
    if (IGameFlowUI* const ui = IGameFlowUI::Current()) {
        ui->FadeInCompleted().Remove(engine::Bind(this, &GameManager::LoadCurrentLevel));
    }
}

void GameManager::OpenSuccessPopup() {
    OpenPopup("LevelCompletePopup");
}

void GameManager::OpenFailedPopup() {
    OpenPopup("LevelFailPopup");
}

void GameManager::LoadCurrentLevel() {
    reloadPending = false;
    if (IGameFlowUI* const ui = IGameFlowUI::Current()) {
        // Added by a reload; each load is asked for once.
        ui->FadeInCompleted().Remove(engine::Bind(this, &GameManager::LoadCurrentLevel));
    }
    int levelIndex = 0;
    if (DefaultUserManager::Instance) {
        levelIndex = DefaultUserManager::Instance->UserData().CurrentLevel();
    } else {
        engine::Log::Error("Game flow: there is no user data; loading level 0");
    }
    if (!DefaultLevelManager::Instance) {
        engine::Log::Error("Game flow: there is no level manager; no level is loaded");
        return;
    }
    const LevelDefinition definition = DefaultLevelManager::Instance->LoadLevel(levelIndex);
    // Replacing the strategy drops the previous one, and with it any load it still waits for.
    startStrategy = std::make_unique<StartSceneLoadStrategy>(definition.sceneToLoad);
    startStrategy->Load();
    // The load always completes in a later frame, so the handler is in place in time.
    startStrategy->OnLoadFinished.Add(engine::Bind(this, &GameManager::OnSceneLoadingFinished));
}

void GameManager::OnSceneLoadingFinished() {
    startStrategy->OnLoadFinished.Remove(engine::Bind(this, &GameManager::OnSceneLoadingFinished));
    if (reloadPending) {
        // A reload was asked for while this level loaded: its fade-in runs on to its own load
        // rather than being cut off by this reveal.
        return;
    }
    if (IGameFlowUI* const ui = IGameFlowUI::Current()) {
        ui->StartFadeOut();
    }
}

void GameManager::FadeInAndLoadLevel() {
    IGameFlowUI* const ui = IGameFlowUI::Current();
    if (ui == nullptr) {
        engine::Log::Warning("Game flow: there is no UI to fade; reloading the level at once");
        LoadCurrentLevel();
        return;
    }
    ui->StartFadeIn();
    // Requests in a row share the one load behind the mask.
    ui->FadeInCompleted().Remove(engine::Bind(this, &GameManager::LoadCurrentLevel));
    ui->FadeInCompleted().Add(engine::Bind(this, &GameManager::LoadCurrentLevel));
    reloadPending = true;
}

void GameManager::ForceReloadLevelEventHandler() {
    FadeInAndLoadLevel();
}

void GameManager::FailedPopupClosedEventHandler() {
    if (EventSystem::GameEventSystem* const bus = Bus()) {
        bus->Dispatch(ForceReloadLevelEvent{});
    }
}

void GameManager::SuccessPopupClosedEventHandler() {
    if (EventSystem::GameEventSystem* const bus = Bus()) {
        bus->Dispatch(ForceOverrideUserLevelEvent(1));
        bus->Dispatch(ForceReloadLevelEvent{});
    }
}
