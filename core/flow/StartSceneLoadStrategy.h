#pragma once

#include <string>

#include "core/flow/IStartStrategy.h"
#include "engine/base/Life.h"

// Starts a level by loading its scene by name, asynchronously, in place of the current scene
// (objects marked to survive stay). A strategy dropped before its load completes hears nothing
// of it: the completion goes quiet with the strategy.
class StartSceneLoadStrategy : public IStartStrategy, public engine::LifeObject {
public:
    explicit StartSceneLoadStrategy(std::string sceneName);

    void Load() override;

    const std::string& SceneName() const { return sceneName; }

private:
    void OnSceneLoaded();

    std::string sceneName;
};
