#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// A world of murky green water channels, bare trees, toadstools and reeds. Its plan is in the table
// of world plans.
struct SwampArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
