#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The fourth world: orange dunes, saguaros, red boulders and a palm oasis round a pool. Its plan is
// in the table of world plans.
struct DesertArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
