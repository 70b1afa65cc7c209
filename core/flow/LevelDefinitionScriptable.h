#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "core/flow/GenericLevelDefinitionScriptable.h"
#include "core/flow/LevelDefinition.h"

// The level table the game uses.
class LevelDefinitionScriptable : public GenericLevelDefinitionScriptable<LevelDefinition> {
public:
    using GenericLevelDefinitionScriptable<LevelDefinition>::GenericLevelDefinitionScriptable;
};

// The shape of the level table's data asset: {"levels":[{"sceneToLoad":"Lobby"},...]}.
struct LevelDefinitionTable {
    std::vector<LevelDefinition> levels;
};

template <>
struct engine::RecordFields<LevelDefinitionTable> {
    static auto Fields() {
        return std::make_tuple(engine::Field("levels", &LevelDefinitionTable::levels));
    }
};

// The rows of a level table data asset, in level order. Text that is empty, malformed or holds
// no levels is logged as an error and gives an empty table; a row naming no scene is kept in
// its place (so later rows keep their level numbers) and logged as a warning.
std::vector<LevelDefinition> LoadLevelDefinitions(std::string_view jsonText);
