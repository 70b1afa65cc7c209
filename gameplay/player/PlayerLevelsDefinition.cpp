/*
 * Answers how much experience a level needs and which level is the last, and builds the table from
 * JSON text. FromFile reads the text and hands it to FromJson, which parses it. A failed load logs
 * one error and ends in kFallbackTable, so a table from either loader has at least one entry.
 */
#include "gameplay/player/PlayerLevelsDefinition.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"

namespace Zipwell::Scripts::Player {

// Equality, not at-least: with four entries level 4 is the maximum, while 5 gives false.
bool PlayerLevelsDefinition::IsMaxLevel(int level) const {
    return level == static_cast<int>(experienceRequired.size());
}

float PlayerLevelsDefinition::ExperienceForLevel(int level) const {
    // The empty case has to return first, since std::clamp is undefined when its upper bound, here
    // -1, lies below 0. For {0, 10, 20, 30}, level 2 reads 20 and levels 3 and 4 both read 30.
    if (experienceRequired.empty()) {
        return 0.0f;
    }
    const int last = static_cast<int>(experienceRequired.size()) - 1;
    const int index = std::clamp(level, 0, last);
    return static_cast<float>(experienceRequired[static_cast<std::size_t>(index)]);
}

PlayerLevelsDefinition PlayerLevelsDefinition::FromJson(std::string_view jsonText) {
    const engine::RecordParse<PlayerLevelsDefinition> parsed =
        engine::FromRecordJson<PlayerLevelsDefinition>(jsonText);
    if (parsed.empty) {
        engine::Log::Error("Player levels: the data asset is empty; the player stays at level 1");
    } else if (!parsed.ok) {
        engine::Log::Error("Player levels: the data asset is not valid JSON (" + parsed.error +
                           "); the player stays at level 1");
    } else if (parsed.value.experienceRequired.empty()) {
        engine::Log::Error(
            "Player levels: the data asset lists no levels under \"experienceRequired\"; the "
            "player stays at level 1");
    } else {
        return parsed.value;
    }
    return PlayerLevelsDefinition(kFallbackTable);
}

PlayerLevelsDefinition PlayerLevelsDefinition::FromFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
        engine::Log::Error("Player levels: cannot read " + path.string() +
                           "; the player stays at level 1");
        return PlayerLevelsDefinition(kFallbackTable);
    }
    return FromJson(*text);
}

}  // namespace Zipwell::Scripts::Player
