/*
 * Adds the tutorials to a gameplay scene that is already built, and returns pointers to the main
 * pieces. Build makes the arrow, popup and manager first, then the launcher, orb and shop in the
 * lobby, and hands these to the manager through its fields; the level-up tutorial is wired last,
 * from the scene's portals. The scene and the pets must be complete before the call, since the
 * lobby root, the HUD buttons and the inventory room are dereferenced without a check.
 */
#include "content/tutorial/TutorialContent.h"

#include <string>
#include <vector>

#include "content/areas/WorldPlans.h"
#include "content/kits/OrbKit.h"
#include "content/pets/PetKindsAsset.h"
#include "content/pets/PetsHud.h"
#include "content/tutorial/TutorialKit.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrbTutorial.h"
#include "gameplay/progression/LevelTeleport.h"
#include "gameplay/progression/LevelUpBuilding.h"
#include "pets/BuyPetsShop.h"
#include "pets/PetsInventoryWorld.h"
#include "tutorial/LevelUpTutorial.h"
#include "tutorial/TutorialArea.h"
#include "tutorial/TutorialLauncher.h"
#include "tutorial/TutorialManager.h"

namespace content {

namespace {

namespace scripts = Zipwell::Scripts;

// The kinds the lobby's shops offer; the tutorial sells the first of them.
std::vector<const PetDefinition*> LobbyOffer(const PetsScene& pets) {
    // With no shop, or a null first one, the offer is an empty list; later shops are not
    // consulted.
    return pets.shops.empty() || pets.shops.front().shop == nullptr
               ? std::vector<const PetDefinition*>{}
               : pets.shops.front().shop->pets;
}

void BuildLevelUpTutorial(engine::World& world, const GameplayScene& scene,
                          TutorialScene& tutorial) {
    auto& levelUp = world.CreateObject("LevelUpTutorial").AddBehaviour<scripts::LevelUpTutorial>();
    levelUp.levelUpPlatform = &scene.lobby.levelUp->Object();
    // The platform goes in first, then one home portal for each world: two worlds give three
    // entries.
    levelUp.portals.push_back(levelUp.levelUpPlatform);
    for (const WorldArea& area : scene.worlds) {
        levelUp.portals.push_back(&area.homePortal->Object());
    }
    // Only the portals are checked here, so a lobby that has world portals must come with at least
    // one world: front() on an empty list is undefined.
    if (!scene.lobby.worldPortals.empty()) {
        levelUp.level1 = scene.lobby.worldPortals.front();
        levelUp.level1ToHome = scene.worlds.front().homePortal;
    }
    // The second portal has index 1. With a single portal, level2Portal keeps its default.
    if (scene.lobby.worldPortals.size() > 1) {
        levelUp.level2Portal = &scene.lobby.worldPortals[1]->Object();
    }
    tutorial.levelUp = &levelUp;
}

}  // namespace

TutorialScene TutorialContent::Build(engine::World& world, const GameplayScene& scene,
                                     const PetsScene& pets) {
    TutorialScene tutorial;
    const TutorialKit kit;
    engine::SceneObject& lobby = *scene.lobby.root;

    // Created in this order: the arrow's size is taken before the script first points it.
    tutorial.arrow = &kit.Arrow(world, *scene.player.object);
    tutorial.popup = &TutorialKit::Popup(*scene.hud.root);
    auto& manager = world.CreateObject("TutorialManager").AddBehaviour<scripts::TutorialManager>();
    tutorial.manager = &manager;
    scripts::PetsInventoryWorld& room = *pets.room.world;
    // The room keeps this query, so it holds an ObjectRef instead of a plain reference: when Get()
    // gives null, the answer is false.
    room.inventoryTutorialStep = [script = engine::ObjectRef<scripts::TutorialManager>(manager)] {
        const scripts::TutorialManager* running = script.Get();
        return running != nullptr && running->isRunningInventoryTutorialStep;
    };

    tutorial.launcher = &kit.Launcher(lobby, kLauncher);
    tutorial.launcher->tutorialManager = &manager;
    // The pay is worked out once, here, from the pet price: at a price of 50 it would be 3 * 50 =
    // 150.
    tutorial.orb = &OrbKit().TutorialOrb(lobby, kTutorialOrb,
                                         kPetsPaidByTheOrb * scripts::GlobalVariables::buyPetCost);
    tutorial.orb->Object().SetActive(false);
    tutorial.shop = ShopKit().Build(lobby, {"TutorialPetShop", kTutorialShop, LobbyOffer(pets)});

    manager.pointingHandUI = TutorialKit::PointingHandUI();
    manager.ring = TutorialKit::ButtonRing();
    manager.pointerPrefab = kit.RoomPointer();
    manager.tutorialPopup = tutorial.popup;
    manager.orb = tutorial.orb;
    manager.petShop = tutorial.shop.shop;
    manager.inventoryButton = &pets.hud.inventoryButton->Object();
    manager.inventoryBackButton = &pets.hud.backButton->Object();
    manager.inventoryWorld = &room;
    manager.tutorialLauncher = &tutorial.launcher->Object();
    manager.tutorialArrow = tutorial.arrow;
    tutorial.wayToTheBeach = &kit.Area(lobby, kWayToTheBeach, "GO!");
    manager.world1 = &tutorial.wayToTheBeach->Object();
    // Without world portals the manager's level1Teleport keeps its default.
    if (!scene.lobby.worldPortals.empty()) {
        manager.level1Teleport = scene.lobby.worldPortals.front();
    }

    BuildLevelUpTutorial(world, scene, tutorial);
    return tutorial;
}

}  // namespace content
