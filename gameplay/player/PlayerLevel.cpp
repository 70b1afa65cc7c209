/*
 * Keeps the player's level and experience in the preference store and turns collected orbs into
 * progress. An orb announced on the hub reaches AddExperience, which fills the bar up to the
 * current level's requirement and signals when it is full; LevelUp is a separate call that moves
 * on to the next level. The getters read the store each time and correct bad values without
 * writing them back. Reading the experience also reads the level, because the level decides the
 * upper limit.
 */
#include "gameplay/player/PlayerLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/SpeedOrb.h"

namespace Zipwell::Scripts::Player {

namespace {

// Without a designer table the player stays at its only level rather than crash.
const PlayerLevelsDefinition& MissingTable() {
    static const PlayerLevelsDefinition table(PlayerLevelsDefinition::kFallbackTable);
    return table;
}

}  // namespace

const PlayerLevelsDefinition& PlayerLevel::Levels() const {
    if (playerLevelsDefinition == nullptr) {
        return MissingTable();
    }
    return *playerLevelsDefinition;
}

float PlayerLevel::PlayerExperience() const {
    const float stored = engine::PreferenceStore::Current().GetFloat(PLAYER_EXPERIENCE_KEY, 0.0f);
    // Tested before the clamp, which would let a NaN through. With a requirement of 50, a stored
    // 70 reads as 50.
    if (std::isfinite(stored)) {
        // A good read rearms the warning, so a later bad value is reported again.
        reportedExperience = false;
        // Outside 0 .. the requirement (a corrupt store: -1e30) no orb could ever fill the bar.
        return std::clamp(stored, 0.0f, std::max(ExperienceRequiredForNextLevel(), 0.0f));
    }
    if (!reportedExperience) {
        engine::Log::Warning(
            engine::Format("PlayerLevel: the stored \"{0}\" is not a number; it reads as 0",
                           PLAYER_EXPERIENCE_KEY));
        reportedExperience = true;
    }
    return 0.0f;
}

void PlayerLevel::SetPlayerExperience(float experience) {
    engine::PreferenceStore::Current().SetFloat(PLAYER_EXPERIENCE_KEY, experience);
}

int PlayerLevel::PlayerCurrentLevel() const {
    const int stored = engine::PreferenceStore::Current().GetInt(PLAYER_CURRENT_LEVEL_KEY, 1);
    // The table's length is the highest level, and an empty table still allows level 1. With 10
    // entries a stored 14 reads as 10 and a stored 0 as 1.
    const int maxLevel = std::max(static_cast<int>(Levels().experienceRequired.size()), 1);
    if (stored >= 1 && stored <= maxLevel) {
        return stored;
    }
    if (stored > maxLevel) {
        // Past the table's end no level would ever be the maximum again.
        return maxLevel;
    }
    // Warns once for repeated reads of the same bad value; a different one is reported anew.
    if (reportedLevel != stored) {
        engine::Log::Warning(engine::Format("PlayerLevel: the stored \"{0}\" is {1}; it reads as 1",
                                            PLAYER_CURRENT_LEVEL_KEY, stored));
        reportedLevel = stored;
    }
    return 1;
}

void PlayerLevel::SetPlayerCurrentLevel(int level) {
    engine::PreferenceStore::Current().SetInt(PLAYER_CURRENT_LEVEL_KEY, level);
}

float PlayerLevel::ExperienceRequiredForNextLevel() const {
    return Levels().ExperienceForLevel(PlayerCurrentLevel());
}

float PlayerLevel::Percentage() const {
    const float required = ExperienceRequiredForNextLevel();
    // Avoids dividing by zero: a level that requires nothing counts as full.
    if (required <= 0.0f) {
        return 1.0f;
    }
    return PlayerExperience() / required;
}

bool PlayerLevel::CanLevelUp() const {
    // The experience reads as no more than a positive requirement, so a full bar meets this by
    // being equal.
    return ExperienceRequiredForNextLevel() <= PlayerExperience();
}

void PlayerLevel::AddExperience(float experience) {
    if (Levels().IsMaxLevel(PlayerCurrentLevel())) {
        return;
    }
    const float required = ExperienceRequiredForNextLevel();
    // With 45 stored and 50 required, adding 10 stores 50 and drops the other 5, yet the hub below
    // still hears 10.
    SetPlayerExperience(std::min(PlayerExperience() + experience, required));
    // Holds for every call while the bar stays full, so hearers can be told more than once per
    // level.
    if (PlayerExperience() >= required) {
        OnReachMaxExperience.Raise();
    }
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPlayerExperienceAdded.Raise(experience);
    }
}

void PlayerLevel::LevelUp() {
    // The level is stored first, so the old level, whose cost is due, is the new one minus 1.
    // Nothing is checked here: ask CanLevelUp before calling.
    SetPlayerCurrentLevel(PlayerCurrentLevel() + 1);
    ConsumePlayerExperience(PlayerCurrentLevel() - 1);
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPlayerLevelUp.Raise(*this);
    }
}

void PlayerLevel::ConsumePlayerExperience(int levelToConsume) {
    SetPlayerExperience(
        std::max(PlayerExperience() - Levels().ExperienceForLevel(levelToConsume), 0.0f));
}

void PlayerLevel::ResetLevel() {
    SetPlayerExperience(0.0f);
    SetPlayerCurrentLevel(1);
    // A reset uses the level-up event too, so its hearers must not assume that the level rose.
    if (GameplayEvents::instance != nullptr) {
        GameplayEvents::instance->OnPlayerLevelUp.Raise(*this);
    }
}

void PlayerLevel::SetLevelExperience(int level0Base, int experience) {
    if (playerLevelsDefinition == nullptr) {
        engine::Log::Error("PlayerLevel: no level table to change");
        return;
    }
    std::vector<int>& table = playerLevelsDefinition->experienceRequired;
    if (level0Base < 0 || level0Base >= static_cast<int>(table.size())) {
        engine::Log::Error("PlayerLevel: the level table has no entry " +
                           engine::FormatInt(level0Base) + " to set");
        return;
    }
    // Changes the definition object itself, so whatever else reads that table sees the new value.
    // Index 0 is the first entry.
    table[static_cast<std::size_t>(level0Base)] = experience;
    // Adding nothing applies the new requirement: if it drops to 30 with 40 stored, 30 is stored
    // and the full-bar event is raised.
    AddExperience(0.0f);
}

std::string PlayerLevel::ToString() const {
    if (Levels().IsMaxLevel(PlayerCurrentLevel())) {
        return MAX;
    }
    return engine::Format("{0}/{1}", PlayerExperience(), ExperienceRequiredForNextLevel());
}

void PlayerLevel::OnCreate() {
    if (playerLevelsDefinition == nullptr) {
        engine::Log::Error("PlayerLevel: no level table is set; the player stays at level 1");
    }
    if (GameplayEvents* hub = GameplayEvents::ForJoining("PlayerLevel")) {
        hub->OnSpeedOrbCollected.Add(engine::Bind(this, &PlayerLevel::OnSpeedOrbCollected));
    }
}

void PlayerLevel::OnSpeedOrbCollected(SpeedOrb& orb) {
    AddExperience(static_cast<float>(orb.EnergyAmount()));
}

}  // namespace Zipwell::Scripts::Player
