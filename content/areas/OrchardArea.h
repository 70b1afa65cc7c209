#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// A world of rows of fruit trees, red, orange and gold, between hedges on green grass. Its plan is
// in the table of world plans.
struct OrchardArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
