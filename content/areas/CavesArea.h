#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The eighth world: violet cave floor with clusters of glowing crystals. Its plan is in the table
// of world plans.
struct CavesArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
