#pragma once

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
// left), the shop's place (ahead right) and the two portals further on, their labels high
// enough to read.
struct LobbyArea {
    static constexpr glm::vec3 kOrigin{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kSpawn{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kLevelUpPlatform{-3.5f, 0.0f, 6.0f};
    // Kept free for the pet shop platform, mirrored across from the level-up platform.
    static constexpr glm::vec3 kShopPlace{3.5f, 0.0f, 6.0f};
    static constexpr glm::vec3 kBeachPortal{-4.6f, 0.0f, 14.5f};
    static constexpr glm::vec3 kSnowfieldPortal{4.6f, 0.0f, 14.5f};
    static constexpr glm::vec3 kLightPad{10.0f, 0.0f, -4.0f};
    // The pool's near-left corner and width.
    static constexpr glm::vec3 kPool{-16.0f, 0.0f, -9.0f};
    static constexpr float kPoolSize = 8.0f;
    static constexpr float kHalfSize = 22.0f;

    // The first world opens at once; the second after two level-ups.
    static constexpr int kBeachLevel = 1;
    static constexpr int kSnowfieldLevel = 3;

    engine::SceneObject* root = nullptr;
    LevelTeleport* beachPortal = nullptr;
    LevelTeleport* snowfieldPortal = nullptr;
    Zipwell::Scripts::LevelUpBuilding* levelUp = nullptr;
    ChangeMaterialOnPlayerEnter* lightPad = nullptr;
    Waves* pool = nullptr;

    static LobbyArea Build(engine::World& world, AreaKits& kits);
};

}  // namespace content
