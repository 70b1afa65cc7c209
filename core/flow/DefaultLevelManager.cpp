/*
 * Fetches level definitions through the loader asset and announces loading and completion on the
 * event bus. Dispatch is synchronous, so the handlers have finished before LoadLevel returns the
 * definition to its caller.
 */
#include "core/flow/DefaultLevelManager.h"

#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/LevelCompletedEvent.h"
#include "core/events/LevelLoadedEvent.h"
#include "engine/base/Log.h"

engine::ObjectRef<DefaultLevelManager> DefaultLevelManager::Instance;

namespace {

template <typename T>
void DispatchOnBus(const T& gameEvent) {
    // A missing bus costs only the announcement: LoadLevel still returns its definition.
    if (!DefaultGameEventSystemManager::Instance) {
        engine::Log::Error("Level manager: there is no event bus to tell");
        return;
    }
    DefaultGameEventSystemManager::Instance->GameEventSystem().Dispatch<T>(gameEvent);
}

}  // namespace

void DefaultLevelManager::OnCreate() {
    Instance = this;
}

LevelDefinition DefaultLevelManager::LoadLevel(int levelIndex) {
    // On this path no event goes out, and the caller gets a default-constructed definition.
    if (levelLoaderScriptable == nullptr) {
        engine::Log::Error("Level manager: no level loader is set; there is no level to load");
        return LevelDefinition{};
    }
    LevelDefinition definition = levelLoaderScriptable->LevelLoader().Load(levelIndex);
    DispatchOnBus(EventSystem::LevelLoadedEvent{});
    return definition;
}

// Nothing changes in the manager itself; moving to the next level is up to the event's handlers.
void DefaultLevelManager::CompleteLevel() {
    DispatchOnBus(EventSystem::LevelCompletedEvent{});
}
