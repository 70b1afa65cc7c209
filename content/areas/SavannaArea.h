#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// A world of the open plain: golden grass, flat-topped trees, termite mounds and boulders. Its plan
// is in the table of world plans.
struct SavannaArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
