#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The fifth world: a deep green jungle of palms, broad trees and bushes along a river. Its plan is
// in the table of world plans.
struct JungleArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
