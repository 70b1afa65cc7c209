#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The ninth world: pink sugar ground, striped lollipops and gumdrops. Its plan is in the table of
// world plans.
struct CandyArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
