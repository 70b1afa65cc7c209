#pragma once

#include <vector>

#include "content/areas/GameplayScenes.h"
#include "content/pets/InventoryRoom.h"
#include "content/pets/PetsHud.h"
#include "content/pets/ShopKit.h"

class EnergyPerSecUI;
class PlayerActivePets;

namespace Zipwell::Scripts {
class PetsInventory;
class PetsManager;
}  // namespace Zipwell::Scripts

namespace content {

class PetKindsAsset;

// What the pets add to a gameplay scene, for tests.
struct PetsScene {
    PetKindsAsset* kinds = nullptr;
    Zipwell::Scripts::PetsManager* manager = nullptr;
    Zipwell::Scripts::PetsInventory* inventory = nullptr;
    PlayerActivePets* activePets = nullptr;
    // The anchors the active pets follow: children of the runner, around and behind it.
    std::vector<engine::SceneObject*> followAnchors;
    InventoryRoom room;
    // The lobby's, then each world's in the order of the world plans (an area the catalogue
    // offers nothing in has none).
    std::vector<Shop> shops;
    PetsHud hud;
    EnergyPerSecUI* income = nullptr;
};

// The pets of a gameplay scene: the catalogue's kinds, the pet manager and the grid, the runner's
// active slots, the inventory room, a shop in the lobby and in each world (each with the offer the
// catalogue gives its area), and the HUD's inventory and back buttons and income label. Three
// active slots and a 4 x 3 grid.
class PetsContent {
public:
    static constexpr int kActiveSlots = 3;
    static constexpr int kGridColumns = 4;
    static constexpr int kGridRows = 3;

    static PetsScene Build(engine::World& world, const GameplayScene& scene);
};

}  // namespace content
