/*
 * Turns the game's world and pet tables into the map an autopilot is given, built anew for each
 * autopilot made, and passes it on with a steering object and the caller's options.
 */
#include "content/autopilot/AutopilotContent.h"

#include "content/areas/GameplayScenes.h"
#include "content/areas/LobbyArea.h"
#include "content/areas/WorldPlans.h"
#include "content/pets/PetCatalogueAsset.h"
#include "content/player/RunnerSteering.h"

namespace content {

autopilot::AutopilotMap AutopilotMapOfGame() {
    autopilot::AutopilotMap map;
    map.areas.push_back({kLobbyScene, LobbyArea::kOrigin});
    for (const WorldPlan& plan : WorldPlans()) {
        map.areas.push_back({plan.scene, plan.origin});
    }
    for (const auto& kind : PetCatalogueAsset().kinds) {
        // Keyed by name: of two kinds sharing one, the later entry stands.
        map.kinds[kind.name] = {kind.energyMultiplier, kind.evolveTo};
    }
    return map;
}

std::shared_ptr<autopilot::Autopilot> MakeAutopilot(autopilot::Autopilot::Options options) {
    return std::make_shared<autopilot::Autopilot>(
        AutopilotMapOfGame(), std::make_shared<RunnerSteering>(), std::move(options));
}

}  // namespace content
