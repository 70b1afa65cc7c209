#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class ChangeMaterialOnPlayerEnter;
class LevelTeleport;
class Waves;

namespace Zipwell::Scripts {
class LevelUpBuilding;
}

namespace content {

struct AreaKits;

// The lobby: a compact green park in the middle of the map. Positions are in the lobby's own
// frame (its origin is the map's), on the ground (y = 0); the camera looks along +z, so "ahead"
// is +z. From the spawn the runner sees the orb lines fan out to the level-up platform (ahead
// left), the shop's place (ahead right) and the worlds' portals further on (their places are
// in the table of world plans), their labels high enough to read.
struct LobbyArea {
    static constexpr glm::vec3 kOrigin{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kSpawn{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kLevelUpPlatform{-3.5f, 0.0f, 6.0f};
    // Kept free for the pet shop platform, mirrored across from the level-up platform.
    static constexpr glm::vec3 kShopPlace{3.5f, 0.0f, 6.0f};
    static constexpr glm::vec3 kLightPad{10.0f, 0.0f, -4.0f};
    // The pool's near-left corner and width: in the corner behind the spawn, clear of the
    // ways to the portals down the left side.
    static constexpr glm::vec3 kPool{-15.0f, 0.0f, -19.0f};
    static constexpr float kPoolSize = 8.0f;
    static constexpr float kHalfSize = 22.0f;

    engine::SceneObject* root = nullptr;
    // One for each world plan, in the table's order.
    std::vector<LevelTeleport*> worldPortals;
    Zipwell::Scripts::LevelUpBuilding* levelUp = nullptr;
    ChangeMaterialOnPlayerEnter* lightPad = nullptr;
    Waves* pool = nullptr;

    static LobbyArea Build(engine::World& world, AreaKits& kits);
};

}  // namespace content
