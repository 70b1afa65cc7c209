#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "content/areas/LobbyArea.h"
#include "content/areas/WorldArea.h"
#include "content/hud/HudBuilder.h"
#include "content/player/PlayerBuilder.h"

namespace engine {
class PostProcessProfile;
class World;
}  // namespace engine

class SimpleFollowCamera;

namespace Zipwell::Scripts {
class GameplayManager;
class SpeedOrb;
class Wallet;
}  // namespace Zipwell::Scripts

namespace content {

// The gameplay scenes, as the level table names them: the lobby's, and one for each world plan.
// Portals warp within a scene, so the lobby and the worlds are one map, and every gameplay
// scene is that whole map: the scenes differ only in where the runner starts.
inline constexpr const char* kLobbyScene = "Lobby";

// What a gameplay scene holds, for the content that furnishes it further (pets, shop,
// tutorials, debug menu) and for tests.
struct GameplayScene {
    Zipwell::Scripts::GameplayManager* root = nullptr;
    Zipwell::Scripts::Wallet* wallet = nullptr;
    PlayerRig player;
    SimpleFollowCamera* camera = nullptr;
    // The scene's post-processing, with a colour adjustment (neutral until the tuning page
    // sets it).
    engine::PostProcessProfile* postProcess = nullptr;
    Hud hud;
    LobbyArea lobby;
    // One for each world plan, in the table's order.
    std::vector<WorldArea> worlds;
    std::vector<Zipwell::Scripts::SpeedOrb*> orbs;
    // Where the runner's feet start.
    glm::vec3 spawn{0.0f};
};

// Places in the build order for what other content adds to a gameplay scene. Creation runs in
// build order, which the scene's behaviours depend on.
struct GameplaySceneHooks {
    // After the scene's timed action service and effects pool, before the gameplay root: what
    // must be created before the player (the debug menu, whose camera offsets the player's
    // camera reads when it is placed).
    std::function<void(engine::World&)> beforeGameplayRoot;
    // After everything of the map, before the orbs are dropped onto the floor (pets, shop,
    // tutorials: they need the gameplay root and may read its registry on creation).
    std::function<void(engine::World&, const GameplayScene&)> afterGameplay;
};

// Builds the whole gameplay map with the runner at the spawn of the given scene's world (the
// lobby's for the lobby's scene).
GameplayScene BuildGameplayScene(engine::World& world, std::string_view startScene,
                                 const GameplaySceneHooks& hooks = {});

// Registers the lobby's scene and every world's.
void RegisterGameplayScenes(engine::World& world, GameplaySceneHooks hooks = {});

}  // namespace content
