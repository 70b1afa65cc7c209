#include "content/areas/WorldPlans.h"

#include "content/areas/BeachArea.h"
#include "content/areas/SnowfieldArea.h"

namespace content {

namespace {

// The first world opens at once, to either side of the lobby; the second after two level-ups.
const WorldPlan kWorlds[] = {
    {.scene = "Beach",
     .title = "BEACH",
     .origin = {-300.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -3.5f},
     .homePortal = {0.0f, 0.0f, -12.0f},
     .lobbyPortal = {-4.6f, 0.0f, 14.5f},
     .requiredLevel = 1,
     // Ahead on the left, in front of a palm; the figures between the palm and the orb line.
     .shopPlace = {-3.5f, 0.0f, -0.5f},
     .shopFiguresShift = 1.5f,
     .scenery = BeachArea::Scenery,
     .orbs = BeachArea::Orbs},
    {.scene = "Snowfield",
     .title = "SNOWFIELD",
     .origin = {300.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {4.6f, 0.0f, 14.5f},
     .requiredLevel = 3,
     // Ahead on the right of the trail, below the snowman's orb ring.
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.0f,
     .scenery = SnowfieldArea::Scenery,
     .orbs = SnowfieldArea::Orbs},
};

}  // namespace

std::span<const WorldPlan> WorldPlans() {
    return kWorlds;
}

const WorldPlan* FindWorldPlan(std::string_view scene) {
    for (const WorldPlan& plan : kWorlds) {
        if (scene == plan.scene) {
            return &plan;
        }
    }
    return nullptr;
}

}  // namespace content
