#include "content/assets/PlayerLevelsAsset.h"

#include <filesystem>

#include "engine/base/ContentPath.h"
#include "gameplay/player/PlayerLevelsDefinition.h"

namespace content {

// The level table (data/player_levels.json) against what the game pays out, at the tuning
// page's defaults: speed 4 to 12, 2 per orb, 100 coins a pet, 2 a second per pet and stage
// multiplier, and 2000 for the first level (the page writes that entry over the table's).
//
// Orbs. An orb pays 2 coins, 2 experience and 2/300 of a speed unit (divided by the level).
// The lobby's 41 orbs come back 8 s after they are taken, so the park could pay 41 / 8 = 5 orbs
// a second; what limits a runner is running: at the starting 4 units a second a runner takes
// about one orb a second, 2 experience a second. Orbs alone would fill the first 2000 in about
// 16 minutes: the first level is paced for pets, not for running.
//
// Pets. Only the three active slots pay, 2 a second times the kind's multiplier (pets.json:
// each stage pays four times the stage below, so a merge always raises the income). The first
// bunny comes after about 50 s of orbs and doubles the income; the third after about 90 s;
// from then on merges (three equal pets) and the beach's crabs (twice a bunny, at the same
// price) carry it. The autopilot plays this economy in the real game (scripts/balance-report,
// 8 seeds, medians):
//
//   level 2 (first level-up, the snowfield opens)   2.0 minutes (2.0 to 2.0)
//   level 3                                          3.9 minutes (3.7 to 4.2)
//   level 4, 5, 6                                    about 6, 9.5 and 15 minutes
//   level 7, 8, 9                                    about 24, 38 and 57 minutes
//
// So the first level-up comes after a few minutes and opens the second world (where the
// level-up tutorial sends the runner); the next level follows a few minutes after that. Each later
// requirement grows faster than the income can: with three active pets the income stops at three
// final kinds (3 x 48 x 2 = 288 a second), so the last levels (240000 to 480000) take twenty
// minutes and more each, the long tail of the game. A change to the table, the catalogue or the
// page's defaults is checked by running scripts/balance-report again.

Zipwell::Scripts::Player::PlayerLevelsDefinition& PlayerLevelsAsset() {
    static Zipwell::Scripts::Player::PlayerLevelsDefinition asset =
        Zipwell::Scripts::Player::PlayerLevelsDefinition::FromFile(
            engine::ContentPath("data/player_levels.json"));
    return asset;
}

}  // namespace content
