#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The third world: an autumn wood of orange and red crowns, toadstools and mossy stones. Its plan
// is in the table of world plans.
struct ForestArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
