#pragma once

#include <filesystem>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/prefs/RecordJson.h"

namespace Zipwell::Scripts::Player {

// The designer's level table (data asset "AllPlayerLevels"). With N entries the levels run
// from 1 to N, level N being the maximum; entry i (1 <= i < N) is the experience needed to go
// from level i to level i + 1. Entry 0 is read only by a level-0 query. One instance serves
// the whole run, so changes made to it in memory last until the process ends.
class PlayerLevelsDefinition {
public:
    PlayerLevelsDefinition() = default;
    explicit PlayerLevelsDefinition(std::vector<int> table)
        : experienceRequired(std::move(table)) {}

    // True exactly when level is the number of entries.
    bool IsMaxLevel(int level) const;
    // The entry at min(level, N - 1): a level past the end reads the last entry. A level below
    // 0 (a corrupt stored level) reads entry 0, and an empty table reads 0.
    float ExperienceForLevel(int level) const;

    // The asset from its JSON text, {"experienceRequired":[0,10,20,30]}. Text that is empty,
    // malformed or lists no levels is logged as an error and gives the one-level table
    // kFallbackTable, with which the player simply stays at level 1.
    static PlayerLevelsDefinition FromJson(std::string_view jsonText);
    // The same from a file; a file that cannot be read is logged and gives the fallback.
    static PlayerLevelsDefinition FromFile(const std::filesystem::path& path);
    static inline const std::vector<int> kFallbackTable{0};

    // Set by the level designer.
    std::vector<int> experienceRequired;
};

}  // namespace Zipwell::Scripts::Player

template <>
struct engine::RecordFields<Zipwell::Scripts::Player::PlayerLevelsDefinition> {
    static auto Fields() {
        return std::make_tuple(
            engine::Field("experienceRequired",
                          &Zipwell::Scripts::Player::PlayerLevelsDefinition::experienceRequired));
    }
};
