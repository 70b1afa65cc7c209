#include "core/flow/StartSceneLoadStrategy.h"

#include <utility>

#include "engine/scene/World.h"

StartSceneLoadStrategy::StartSceneLoadStrategy(std::string scene) : sceneName(std::move(scene)) {}

void StartSceneLoadStrategy::Load() {
    // An unknown name is reported by the world, and then no completion ever comes.
    engine::World::Current().LoadScene(sceneName,
                                       engine::Bind(this, &StartSceneLoadStrategy::OnSceneLoaded));
}

void StartSceneLoadStrategy::OnSceneLoaded() {
    // A handler may start the next load and drop this strategy: nothing here may follow it.
    OnLoadFinished.Raise();
}
