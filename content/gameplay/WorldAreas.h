#pragma once

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class LevelTeleport;
class Waves;

namespace content {

struct AreaKits;

// The two worlds, far out to either side of the lobby (300 units, beyond the camera's reach),
// each with its own ground, props and orbs and a portal home. Positions are in the world's own
// frame; the home portal stands at the back, facing the world, so an arriving runner carries
// on into it.

// The first world: a sandy beach running down to a rolling sea, palms, umbrellas, a sandcastle.
struct BeachArea {
    static constexpr glm::vec3 kOrigin{-300.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kHomePortal{0.0f, 0.0f, -12.0f};
    static constexpr glm::vec3 kSpawn{0.0f, 0.0f, -3.5f};
    static constexpr float kHalfWidth = 18.0f;
    // The sand runs from the back wall to the shore; the sea lies beyond.
    static constexpr float kBack = -16.0f;
    static constexpr float kShore = 8.0f;
    // The pet shop, ahead on the left of the spawn, in front of a palm; its figures stand to the
    // right behind it, between the palm and the orb line.
    static constexpr glm::vec3 kShopPlace{-3.5f, 0.0f, -0.5f};
    static constexpr float kShopFiguresShift = 1.5f;

    engine::SceneObject* root = nullptr;
    LevelTeleport* homePortal = nullptr;
    Waves* sea = nullptr;

    static BeachArea Build(engine::World& world, AreaKits& kits);
};

// The second world: a snowy field with pine groves, snowmen and a frozen pond.
struct SnowfieldArea {
    static constexpr glm::vec3 kOrigin{300.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kHomePortal{0.0f, 0.0f, -13.0f};
    static constexpr glm::vec3 kSpawn{0.0f, 0.0f, -4.0f};
    static constexpr float kHalfSize = 18.0f;
    // The pet shop, ahead on the right of the trail, below the snowman's orb ring; its figures
    // stand behind it on the left.
    static constexpr glm::vec3 kShopPlace{3.8f, 0.0f, -0.5f};
    static constexpr float kShopFiguresShift = -1.0f;

    engine::SceneObject* root = nullptr;
    LevelTeleport* homePortal = nullptr;

    static SnowfieldArea Build(engine::World& world, AreaKits& kits);
};

}  // namespace content
