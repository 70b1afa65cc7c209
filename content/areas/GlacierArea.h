#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// A world of blue ice: crevasses, ice spires and snow-capped pines. Its plan is in the table of
// world plans.
struct GlacierArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
