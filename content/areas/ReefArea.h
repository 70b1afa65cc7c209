#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// A world of pale sea sand and lagoons, with coral that glows pink and orange. Its plan is in the
// table of world plans.
struct ReefArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
