#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The seventh world: dark basalt crossed by glowing lava, under a volcano at the far end. Its plan
// is in the table of world plans.
struct VolcanoArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
