#include "content/areas/WorldArea.h"

#include <string>

#include "content/areas/WorldPlans.h"
#include "content/kits/AreaKits.h"
#include "engine/scene/World.h"

namespace content {

namespace {

// A portal home is always open and carries no level label.
constexpr int kHomeLevel = 0;
// Home portals stand at the back of their world and face into it, toward the runner's return.
constexpr float kFacingTheWorld = 180.0f;

}  // namespace

WorldArea WorldArea::Build(engine::World& world, const WorldPlan& plan, AreaKits& kits) {
    WorldArea area;
    area.plan = &plan;
    engine::SceneObject& root = world.CreateObject(plan.scene);
    root.SetPosition(plan.origin);
    area.root = &root;
    plan.scenery(root, kits);
    area.homePortal =
        &kits.portals.Portal(root, PortalPlan{std::string("PortalHomeFrom") + plan.scene, "LOBBY",
                                              kHomeLevel, plan.homePortal, kFacingTheWorld});
    kits.orbs.SetWorth(plan.orbWorth);
    plan.orbs(root, kits);
    kits.orbs.SetWorth(1);
    return area;
}

}  // namespace content
