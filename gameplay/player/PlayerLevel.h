#pragma once

#include <optional>
#include <string>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "gameplay/player/PlayerLevelsDefinition.h"

namespace Zipwell::Scripts {
class SpeedOrb;
}

namespace Zipwell::Scripts::Player {

// The player's experience and level. Experience fills up to the requirement of the current
// level and stops there; stepping onto the level-up platform calls LevelUp to advance. Both
// values live in the preference store and are read from there at every access. It sits on
// the player's object (the one with its physics body), where the level-up platform looks
// for it.
class PlayerLevel : public engine::Behaviour {
public:
    static constexpr const char* MAX = "MAX";
    static constexpr const char* PLAYER_EXPERIENCE_KEY = "PlayerExperience";
    static constexpr const char* PLAYER_CURRENT_LEVEL_KEY = "PlayerCurrentLevel";

    // Set by the level designer; the asset outlives every scene.
    PlayerLevelsDefinition* playerLevelsDefinition = nullptr;
    // Raised whenever an experience gain leaves the experience at the current requirement,
    // also for a gain of 0 while it already sits there.
    engine::CallbackList<> OnReachMaxExperience;

    // Experience in the current level (stored, default 0), read within 0 .. the current
    // requirement. A stored value that is not a finite number reads as 0, with a warning.
    float PlayerExperience() const;
    void SetPlayerExperience(float experience);
    // The player level (stored, default 1). A stored level below 1 can only come from a
    // corrupt store; it reads as 1, with a warning. One past the table's last level reads as
    // the last (the maximum).
    int PlayerCurrentLevel() const;
    void SetPlayerCurrentLevel(int level);

    // Experience over the current requirement; a full bar (1) when the requirement is 0.
    float Percentage() const;
    bool CanLevelUp() const;
    // Adds experience up to the current requirement (the rest is lost), then raises
    // OnReachMaxExperience when the bar is full and the hub's OnPlayerExperienceAdded with the
    // amount as given. At the maximum level nothing changes and nothing is raised.
    void AddExperience(float experience);
    // One level up; the requirement of the level left is taken from the experience (floored
    // at 0), then the hub's OnPlayerLevelUp is raised. Callers test CanLevelUp first.
    void LevelUp();
    // Back to level 1 with 0 experience, announced like a level-up.
    void ResetLevel();
    // Changes one entry of the loaded level table for the rest of the run, then re-applies
    // the cap and refreshes every view through AddExperience(0).
    void SetLevelExperience(int level0Base, int experience);
    // "MAX" at the maximum level, else experience over requirement: "7/10", "2.5/20".
    std::string ToString() const;

    void OnCreate() override;

private:
    float ExperienceRequiredForNextLevel() const;
    void ConsumePlayerExperience(int levelToConsume);
    void OnSpeedOrbCollected(SpeedOrb& orb);
    const PlayerLevelsDefinition& Levels() const;

    // The last corrupt stored values reported, so a bad value warns once, not at every read.
    mutable std::optional<int> reportedLevel;
    mutable bool reportedExperience = false;
};

}  // namespace Zipwell::Scripts::Player
