#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The first world: a sandy beach running down to a rolling sea, palms, umbrellas, a sandcastle.
// Its plan is in the table of world plans.
struct BeachArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
