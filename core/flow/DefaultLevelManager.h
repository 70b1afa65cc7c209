#pragma once

#include "core/flow/ILevelManager.h"
#include "core/flow/LevelLoaderScriptable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// Looks levels up in the designer's level loader and tells the bus when a level has been
// fetched or completed.
class DefaultLevelManager : public engine::Behaviour, public ILevelManager {
public:
    DefaultLevelManager() = default;
    explicit DefaultLevelManager(LevelLoaderScriptable* loader) : levelLoaderScriptable(loader) {}

    // Set on creation; reads empty once the manager is gone.
    static engine::ObjectRef<DefaultLevelManager> Instance;

    // The definition of the level (wrapped around the table); LevelLoadedEvent follows.
    LevelDefinition LoadLevel(int levelIndex) override;
    // LevelCompletedEvent: the user data moves on by one level.
    void CompleteLevel() override;

    void OnCreate() override;

    // Set by the level designer; a data asset, so it outlives every scene.
    LevelLoaderScriptable* levelLoaderScriptable = nullptr;
};
