#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The sixth world: red rock towers in layers, boulders and a dry wash down the middle. Its plan is
// in the table of world plans.
struct CanyonArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
