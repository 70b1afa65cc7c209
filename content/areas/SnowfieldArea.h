#pragma once

namespace engine {
class SceneObject;
}

namespace content {

struct AreaKits;

// The second world: a snowy field with pine groves, snowmen and a frozen pond. Its plan is in
// the table of world plans.
struct SnowfieldArea {
    static void Scenery(engine::SceneObject& root, AreaKits& kits);
    static void Orbs(engine::SceneObject& root, AreaKits& kits);
};

}  // namespace content
