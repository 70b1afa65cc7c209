#include "content/assets/PlayerLevelsAsset.h"

#include <filesystem>

#include "engine/base/ContentPath.h"
#include "gameplay/player/PlayerLevelsDefinition.h"

namespace content {

Zipwell::Scripts::Player::PlayerLevelsDefinition& PlayerLevelsAsset() {
    static Zipwell::Scripts::Player::PlayerLevelsDefinition asset =
        Zipwell::Scripts::Player::PlayerLevelsDefinition::FromFile(
            engine::ContentPath("data/player_levels.json"));
    return asset;
}

}  // namespace content
