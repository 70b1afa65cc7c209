#pragma once

#include "core/flow/ILevelLoader.h"
#include "core/flow/LevelDefinitionScriptable.h"

// Serves the rows of one level table, wrapping around: with N rows, level i is row i mod N,
// so the levels repeat for ever while the user's level keeps counting up.
class DefaultLevelLoader : public ILevelLoader {
public:
    // The table must outlive the loader (data assets live for the whole run).
    explicit DefaultLevelLoader(LevelDefinitionScriptable* table);

    LevelDefinition Load(int levelToLoad) override;

private:
    LevelDefinitionScriptable* levelDefinitionScriptable;
};
