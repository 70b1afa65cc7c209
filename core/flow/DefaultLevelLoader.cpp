#include "core/flow/DefaultLevelLoader.h"

#include <string>

#include "engine/base/Log.h"

DefaultLevelLoader::DefaultLevelLoader(LevelDefinitionScriptable* table)
    : levelDefinitionScriptable(table) {}

LevelDefinition DefaultLevelLoader::Load(int levelToLoad) {
    if (levelDefinitionScriptable == nullptr || levelDefinitionScriptable->DefinitionCount() == 0) {
        engine::Log::Error("Level loader: the level table is empty; level " +
                           std::to_string(levelToLoad) + " has no scene");
        return LevelDefinition{};
    }
    const int count = levelDefinitionScriptable->DefinitionCount();
    // The stored level is never negative in play, but a hand-edited store could make it so.
    const int row = ((levelToLoad % count) + count) % count;
    return levelDefinitionScriptable->GetDefinition(row);
}
