#pragma once

namespace Zipwell::Scripts::Player {
class PlayerLevelsDefinition;
}

namespace content {

// The player levels data asset ("AllPlayerLevels"), read from content/data/player_levels.json
// at first use and shared by every gameplay scene for the rest of the run, so that a change
// made to it from the tuning page lasts until the process ends. A missing or broken file is
// logged and gives a one-level table.
Zipwell::Scripts::Player::PlayerLevelsDefinition& PlayerLevelsAsset();

}  // namespace content
