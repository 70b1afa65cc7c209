#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class LevelTeleport;

namespace content {

struct AreaKits;
struct WorldPlan;

// One world of the map, built from its plan.
struct WorldArea {
    const WorldPlan* plan = nullptr;
    engine::SceneObject* root = nullptr;
    LevelTeleport* homePortal = nullptr;

    static WorldArea Build(engine::World& world, const WorldPlan& plan, AreaKits& kits);
};

}  // namespace content
