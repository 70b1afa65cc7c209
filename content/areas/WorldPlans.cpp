/*
 * Holds the table of worlds beyond the lobby and two ways to read it: the whole list in order, or
 * one entry by scene name. An entry joins plain data with two function pointers to an area's
 * static Scenery and Orbs, so a world is built from its plan with no area object. The builder
 * calls scenery first, then makes the portal home, sets the orb worth and calls orbs. The table is
 * constant and lives as long as the program, so pointers and views into it stay valid.
 */
#include "content/areas/WorldPlans.h"

#include "content/areas/BeachArea.h"
#include "content/areas/CandyArea.h"
#include "content/areas/CanyonArea.h"
#include "content/areas/CavesArea.h"
#include "content/areas/DesertArea.h"
#include "content/areas/ForestArea.h"
#include "content/areas/GlacierArea.h"
#include "content/areas/JungleArea.h"
#include "content/areas/MoonArea.h"
#include "content/areas/OrchardArea.h"
#include "content/areas/ReefArea.h"
#include "content/areas/SavannaArea.h"
#include "content/areas/SnowfieldArea.h"
#include "content/areas/SwampArea.h"
#include "content/areas/VolcanoArea.h"

namespace content {

namespace {

// The first world opens at once, to either side of the lobby; the second at the first level-up,
// where the level-up tutorial sends the runner.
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
     .orbWorth = 4,
     .scenery = BeachArea::Scenery,
     .orbs = BeachArea::Orbs},
    {.scene = "Snowfield",
     .title = "SNOWFIELD",
     .origin = {300.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {4.6f, 0.0f, 14.5f},
     .requiredLevel = 2,
     // Ahead on the right of the trail, below the snowman's orb ring.
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.0f,
     .orbWorth = 9,
     .scenery = SnowfieldArea::Scenery,
     .orbs = SnowfieldArea::Orbs},
    // The later worlds, one a level: each opens at the level after the one before, along the
    // back of the lobby and down its sides, the last in the middle of the back; each stands on a
    // field of its own, its shop ahead of the spawn on the side its scenery leaves free.
    {.scene = "Forest",
     .title = "FOREST",
     .origin = {-300.0f, 0.0f, 300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-11.5f, 0.0f, 14.5f},
     .requiredLevel = 3,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 14,
     .scenery = ForestArea::Scenery,
     .orbs = ForestArea::Orbs},
    {.scene = "Desert",
     .title = "DESERT",
     .origin = {300.0f, 0.0f, 300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {11.5f, 0.0f, 14.5f},
     .requiredLevel = 4,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 22,
     .scenery = DesertArea::Scenery,
     .orbs = DesertArea::Orbs},
    {.scene = "Savanna",
     .title = "SAVANNA",
     .origin = {-600.0f, 0.0f, 300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-18.0f, 0.0f, 14.5f},
     .requiredLevel = 5,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 32,
     .scenery = SavannaArea::Scenery,
     .orbs = SavannaArea::Orbs},
    {.scene = "Jungle",
     .title = "JUNGLE",
     .origin = {-300.0f, 0.0f, -300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {18.0f, 0.0f, 14.5f},
     .requiredLevel = 6,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 48,
     .scenery = JungleArea::Scenery,
     .orbs = JungleArea::Orbs},
    {.scene = "Swamp",
     .title = "SWAMP",
     .origin = {600.0f, 0.0f, 300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-18.0f, 0.0f, 9.0f},
     .requiredLevel = 7,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 70,
     .scenery = SwampArea::Scenery,
     .orbs = SwampArea::Orbs},
    {.scene = "Canyon",
     .title = "CANYON",
     .origin = {300.0f, 0.0f, -300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {18.0f, 0.0f, 9.0f},
     .requiredLevel = 8,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 100,
     .scenery = CanyonArea::Scenery,
     .orbs = CanyonArea::Orbs},
    {.scene = "Reef",
     .title = "REEF",
     .origin = {-600.0f, 0.0f, -300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-18.0f, 0.0f, 4.5f},
     .requiredLevel = 9,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 150,
     .scenery = ReefArea::Scenery,
     .orbs = ReefArea::Orbs},
    {.scene = "Volcano",
     .title = "VOLCANO",
     .origin = {0.0f, 0.0f, -300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {18.0f, 0.0f, 4.5f},
     .requiredLevel = 10,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 220,
     .scenery = VolcanoArea::Scenery,
     .orbs = VolcanoArea::Orbs},
    {.scene = "Caves",
     .title = "CAVES",
     .origin = {-600.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-18.0f, 0.0f, 0.0f},
     .requiredLevel = 11,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 330,
     .scenery = CavesArea::Scenery,
     .orbs = CavesArea::Orbs},
    {.scene = "Candy",
     .title = "CANDY LAND",
     .origin = {600.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {18.0f, 0.0f, 0.0f},
     .requiredLevel = 12,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 500,
     .scenery = CandyArea::Scenery,
     .orbs = CandyArea::Orbs},
    {.scene = "Orchard",
     .title = "ORCHARD",
     .origin = {600.0f, 0.0f, -300.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {-18.0f, 0.0f, -4.5f},
     .requiredLevel = 13,
     .shopPlace = {-3.8f, 0.0f, -0.5f},
     .shopFiguresShift = -1.2f,
     .orbWorth = 750,
     .scenery = OrchardArea::Scenery,
     .orbs = OrchardArea::Orbs},
    {.scene = "Glacier",
     .title = "GLACIER",
     .origin = {900.0f, 0.0f, 0.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {18.0f, 0.0f, -9.0f},
     .requiredLevel = 14,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 1100,
     .scenery = GlacierArea::Scenery,
     .orbs = GlacierArea::Orbs},
    {.scene = "Moon",
     .title = "MOON",
     .origin = {0.0f, 0.0f, -600.0f},
     .spawn = {0.0f, 0.0f, -4.0f},
     .homePortal = {0.0f, 0.0f, -13.0f},
     .lobbyPortal = {0.0f, 0.0f, 14.5f},
     .requiredLevel = 15,
     .shopPlace = {3.8f, 0.0f, -0.5f},
     .shopFiguresShift = 1.2f,
     .orbWorth = 1650,
     .scenery = MoonArea::Scenery,
     .orbs = MoonArea::Orbs},
};

}  // namespace

// Gives a read-only view of the table itself, with no copy made, so the address of an entry can be
// kept, as WorldArea::Build does in its plan field. The order carries meaning: required levels run
// from 1 to 15 without a gap, and orb worth rises with each entry, from 4 to 1650. An entry's
// index is therefore its level less one, Desert being index 3 and level 4. Put a new world where
// it keeps that run, and give it an origin of its own, since the present ones are at least 300
// units apart.
std::span<const WorldPlan> WorldPlans() {
    return kWorlds;
}

// Walks the table from the front and returns the address of the entry itself, the same object that
// WorldPlans shows, so results can be compared by address. For "Desert" it passes Beach, Snowfield
// and Forest and stops at the fourth entry. The scan is linear, which costs at most 15 short
// comparisons. Callers must test for null before using the result, because a scene without a plan
// is an ordinary case here.
const WorldPlan* FindWorldPlan(std::string_view scene) {
    for (const WorldPlan& plan : kWorlds) {
        // Compares the characters, not the pointers, and case counts: "Moon" is found, "MOON" is
        // not. The key is the scene and not the title, and the two can differ by more than case,
        // as with "Candy" and "CANDY LAND". Each entry needs a non-null scene for this comparison.
        if (scene == plan.scene) {
            // The loop variable is a reference, so this is the address of the table's entry; with
            // a copy it would dangle after the return. Should two entries share a scene, the
            // earlier one wins and the later can't be found by name.
            return &plan;
        }
    }
    return nullptr;
}

}  // namespace content
