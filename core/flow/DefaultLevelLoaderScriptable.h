#pragma once

#include <memory>

#include "core/flow/DefaultLevelLoader.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "core/flow/LevelLoaderScriptable.h"

// The level loader data asset the game uses: a DefaultLevelLoader over its level table,
// made at the first request and kept for the rest of the run.
class DefaultLevelLoaderScriptable : public LevelLoaderScriptable {
public:
    DefaultLevelLoaderScriptable() = default;
    explicit DefaultLevelLoaderScriptable(LevelDefinitionScriptable* table)
        : levelDefinitionScriptable(table) {}

    ILevelLoader& LevelLoader() override;

    // Set by the level designer; the table must outlive this asset.
    LevelDefinitionScriptable* levelDefinitionScriptable = nullptr;

private:
    std::unique_ptr<DefaultLevelLoader> defaultLevelLoader;
};
