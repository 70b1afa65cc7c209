/*
 * Adds the pets to a gameplay scene and joins their parts by pointer. Build first makes the kinds,
 * the inventory and the runner's active slots, then hands the manager, the room and the income
 * label what they need of these, so all three share one set of slots. OfferOf turns the
 * catalogue's names into definitions for the shops. The shops come last, because they take their
 * offers from the kinds and must be built after the manager.
 */
#include "content/pets/PetsContent.h"

#include <string>

#include "content/areas/WorldPlans.h"
#include "content/pets/HideWhileRoomOpen.h"
#include "content/pets/PetKindsAsset.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/look/HudBar.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "pets/EnergyPerSecUI.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PlayerActivePets.h"

namespace content {

namespace {

using glm::vec3;
namespace scripts = Zipwell::Scripts;

// Around and behind the runner, on the ground (the runner's object stands at its capsule's
// centre): two at its shoulders a step back, one straight behind.
const vec3 kFollowAnchors[PetsContent::kActiveSlots] = {
    {-1.2f, -PlayerBuilder::kStandingHeight, -0.9f},
    {1.2f, -PlayerBuilder::kStandingHeight, -0.9f},
    {0.0f, -PlayerBuilder::kStandingHeight, -1.8f}};

// Keeps the catalogue's order and drops a name that the kinds do not know, without a message. The
// result can therefore be empty even when the catalogue lists names for the area.
std::vector<const PetDefinition*> OfferOf(const PetKindsAsset& kinds, const char* area) {
    std::vector<const PetDefinition*> offer;
    for (const std::string& name : PetCatalogueAsset().Offer(area)) {
        if (const PetDefinition* definition = kinds.Find(name)) {
            offer.push_back(definition);
        }
    }
    return offer;
}

}  // namespace

PetsScene PetsContent::Build(engine::World& world, const GameplayScene& scene) {
    PetsScene pets;
    engine::SceneObject& managerObject = world.CreateObject("PetsManager");
    pets.kinds = &managerObject.AddBehaviour<PetKindsAsset>(PetCatalogueAsset());
    pets.inventory = &managerObject.AddBehaviour<scripts::PetsInventory>();
    pets.inventory->inventorySize = glm::ivec2(kGridColumns, kGridRows);

    engine::SceneObject& player = *scene.player.object;
    pets.activePets = &player.AddBehaviour<PlayerActivePets>();
    for (int i = 0; i < kActiveSlots; ++i) {
        engine::SceneObject& anchor =
            world.CreateObject("PetFollowAnchor " + std::to_string(i), &player);
        // The anchor is the runner's child, so this offset moves with it. With the runner's centre
        // at height 0.98, an offset of -0.98 puts the anchor at height 0.
        anchor.SetLocalPosition(kFollowAnchors[i]);
        pets.followAnchors.push_back(&anchor);
        // Slot i and followAnchors[i] refer to the same anchor, so the two pushes belong together.
        pets.activePets->petSlot.push_back(PetSlot{&anchor, nullptr});
    }

    pets.room = InventoryRoom::Build(world, kActiveSlots, kGridColumns, kGridRows);
    pets.manager = &managerObject.AddBehaviour<scripts::PetsManager>();
    pets.manager->Pets = pets.kinds->Definitions();
    pets.manager->activePets = pets.activePets;
    pets.manager->petsInventory = pets.inventory;

    pets.hud = PetsHud::Build(*scene.hud.root);
    scripts::PetsInventoryWorld& room = *pets.room.world;
    room.activePets = pets.activePets;
    room.petsInventory = pets.inventory;
    // This is the object that carries the camera itself, a child of the rig that does the
    // following.
    room.gameplayCamera = &scene.camera->camera->Object();
    room.InventoryButton = &pets.hud.inventoryButton->Object();
    room.BackToWorldButton = &pets.hud.backButton->Object();
    // The whole speed row goes, caption and all.
    room.speedBar = scene.hud.speedRow;
    pets.manager->OnPetPlaced.Add(engine::Bind(&room, &scripts::PetsInventoryWorld::ShowView));
    // One toggle serves both buttons: the room decides whether a press opens or closes it.
    const auto toggle = engine::Bind(&room, &scripts::PetsInventoryWorld::ToggleInventory);
    pets.hud.inventoryButton->OnClick().Add(toggle);
    pets.hud.backButton->OnClick().Add(toggle);

    scene.hud.root->AddBehaviour<HideWhileRoomOpen>().targets = {scene.hud.hints};
    pets.income = &pets.hud.incomeText->Object().AddBehaviour<EnergyPerSecUI>();
    pets.income->text = pets.hud.incomeText;
    pets.income->activePets = pets.activePets;

    // An area the catalogue gives no offer (or a game without a catalogue) has no shop: a
    // platform that never sells would only puzzle.
    const ShopKit shops;
    // Takes the plan by value because it fills in the offer. A skipped area leaves no gap in
    // pets.shops: if the lobby has no offer, shops[0] belongs to the first world that has one.
    const auto addShop = [&](engine::SceneObject& parent, ShopPlan plan, const char* area) {
        plan.offer = OfferOf(*pets.kinds, area);
        if (plan.offer.empty()) {
            engine::Log::Warning("Pets: the catalogue offers nothing in " + std::string(area) +
                                 "; it has no pet shop");
            return;
        }
        pets.shops.push_back(shops.Build(parent, plan));
    };
    addShop(*scene.lobby.root, {"LobbyPetShop", LobbyArea::kShopPlace}, kLobbyScene);
    for (const WorldArea& area : scene.worlds) {
        const WorldPlan& plan = *area.plan;
        // The empty braces only hold the offer's place, so that the shift lands in previewShift;
        // addShop fills the offer in.
        addShop(*area.root,
                {std::string(plan.scene) + "PetShop", plan.shopPlace, {}, plan.shopFiguresShift},
                plan.scene);
    }
    return pets;
}

}  // namespace content
