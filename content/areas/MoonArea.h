#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The tenth and last world: grey dust, craters, boulders and a flag. Its plan is in the table of
// world plans.
struct MoonArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
