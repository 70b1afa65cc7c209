#include "content/assets/PlayerLevelsAsset.h"

#include <filesystem>

#include "engine/base/ContentPath.h"
#include "gameplay/player/PlayerLevelsDefinition.h"

namespace content {

// The level table (data/player_levels.json) against what the game pays out, at the tuning
// page's defaults: speed 4 to 12, 2 per orb, 100 coins a pet, 2 a second per pet and stage
// multiplier, and 2000 for the first level (the page writes that entry over the table's).
//
// Every level opens the next world (the world plans, content/areas/WorldPlans.cpp): fifteen
// levels, fifteen worlds, the last one at the last level. Each world's chain starts at about one
// and a half times the one before (content/pets/PetCatalogueAsset.cpp), so the income after a
// level-up climbs by that much once the new chain's finals are merged, about a minute in. The
// requirement of level L (2 to 14) is what three finals of world L pay in 267 seconds: 96 times
// its chain's first multiplier times 267 (level 2's four fifths of that, as the snowfield's
// runner still runs slow). Orbs pay too: each world's orbs are worth about three of its first
// pets' income (orbWorth in the world plans), so running keeps a tenth of the coins up to level 4.
//
// scripts/balance-report plays this with the autopilot; over 8 seeds it gives level 2 at 2.0
// minutes, then a level (and a world) every 4.2 to 4.7 minutes, the last (15, the moon) at about
// 61 minutes, never more than 4 minutes between two milestones (a level, a world, a new kind) in
// the first hour, and 10.5 % of the coins from orbs up to level 4. A change to the table, the
// catalogue, the worlds' orbs or the page's defaults is checked by running it again.

Zipwell::Scripts::Player::PlayerLevelsDefinition& PlayerLevelsAsset() {
    static Zipwell::Scripts::Player::PlayerLevelsDefinition asset =
        Zipwell::Scripts::Player::PlayerLevelsDefinition::FromFile(
            engine::ContentPath("data/player_levels.json"));
    return asset;
}

}  // namespace content
