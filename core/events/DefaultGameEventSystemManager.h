#pragma once

#include "core/events/GameEventSystem.h"
#include "core/events/IGameEventSystemManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// Owns the event bus for the life of its scene object (a survivor in the boot
// scene). The bus exists from construction, so handlers may register before the
// manager's own creation hook has run. Users reach it as
// DefaultGameEventSystemManager::Instance->GameEventSystem(); code that can run
// after the manager is gone (destroyed hooks at scene end or shutdown) checks
// Instance first, which reads empty once the manager is destroyed.
class DefaultGameEventSystemManager : public engine::Behaviour, public IGameEventSystemManager {
public:
    static engine::ObjectRef<DefaultGameEventSystemManager> Instance;

    EventSystem::GameEventSystem& GameEventSystem() override { return gameEventSystem; }

    void OnCreate() override;

private:
    EventSystem::GameEventSystem gameEventSystem;
};
