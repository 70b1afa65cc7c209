/*
 * Turns the table's JSON text into rows through a series of checks: the first three log an error
 * and give up with an empty table, the last only warns.
 */
#include "core/flow/LevelDefinitionScriptable.h"

#include <string>

#include "engine/base/Log.h"

std::vector<LevelDefinition> LoadLevelDefinitions(std::string_view jsonText) {
    const engine::RecordParse<LevelDefinitionTable> parsed =
        engine::FromRecordJson<LevelDefinitionTable>(jsonText);
    // Tested ahead of ok so that empty text gets its own message instead of the parse error.
    if (parsed.empty) {
        engine::Log::Error("Level table: the data asset is empty; no levels loaded");
        return {};
    }
    if (!parsed.ok) {
        engine::Log::Error("Level table: the data asset is not valid JSON (" + parsed.error +
                           "); no levels loaded");
        return {};
    }
    const std::vector<LevelDefinition>& levels = parsed.value.levels;
    // Text such as {"levels":[]} parses well and is caught here.
    if (levels.empty()) {
        engine::Log::Error("Level table: the data asset lists no levels under \"levels\"");
        return {};
    }
    // With scenes "A", "" and "C", level 1 is warned about and "C" remains level 2.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].sceneToLoad.empty()) {
            engine::Log::Warning("Level table: level " + std::to_string(i) + " names no scene");
        }
    }
    return levels;
}
