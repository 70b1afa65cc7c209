// The pets in the real gameplay scene, driven by fed touches as a player would: buy at the lobby
// shop, open the room from the HUD, tap three equal pets, and find the evolved one following
// the runner and paying.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/areas/GameplayScenes.h"
#include "content/areas/WorldPlans.h"
#include "content/pets/PetCatalogueAsset.h"
#include "content/pets/PetKindsAsset.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/input/InputManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "gameplay/GlobalVariables.h"
#include "pets/BuyArea.h"
#include "pets/BuyPetsShop.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetWorldSlot.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PetsManager.h"
#include "pets/PetsRecord.h"
#include "pets/PlayerActivePets.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using engine::Input;
using engine::Key;
using glm::vec3;
using Zipwell::Scripts::GlobalVariables;
using Zipwell::Scripts::Pet;

class PetsSceneTest : public scenetest::GameplaySceneFixture {
protected:
    static constexpr int kFinger = 3;

    Zipwell::Scripts::PetsInventoryWorld& Room() const { return *pets.room.world; }
    PetSlot& Slot(int i) const { return pets.activePets->petSlot[static_cast<std::size_t>(i)]; }
    int PetCount() const {
        return static_cast<int>(Zipwell::Scripts::PetsManager::instance->petsViewMap.size());
    }
};

TEST_F(PetsSceneTest, BuyThreeAtTheLobbyShopMergeThemInTheRoomAndTheEvolvedOneFollowsAndPays) {
    store.SetInt(Zipwell::Scripts::Wallet::PLAYER_COINS_KEY, 3 * GlobalVariables::buyPetCost);
    Start();
    ASSERT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
    ASSERT_EQ(pets.shops.size(), 1 + content::WorldPlans().size());
    Zipwell::Scripts::BuyPetsShop& shop = *pets.shops[0].shop;
    ASSERT_FALSE(shop.pets.empty());
    shop.ForcePet(true, 0);
    const std::string kind = shop.pets[0]->name;
    ASSERT_NE(shop.pets[0]->evolveTo, nullptr);
    const std::string evolved = shop.pets[0]->evolveTo->name;

    // Onto the platform and stand there: a purchase at once, then one per filled gauge.
    ASSERT_TRUE(RunTo(content::LobbyArea::kShopPlace));
    Release();
    for (int i = 0; i < 60 * 15 && PetCount() < 3; ++i) {
        Step();
    }
    ASSERT_EQ(PetCount(), 3);
    EXPECT_LT(Coins(), GlobalVariables::buyPetCost) << "the coins went on the pets";
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Slot(i).petInstance, nullptr);
        EXPECT_EQ(Slot(i).petInstance->Object().Name(), kind);
    }
    Step(90);
    EXPECT_EQ(pets.hud.incomeText->GetText(),
              "+" + std::to_string(3 * GlobalVariables::petExperienceOverTime) + "/sec");

    // The HUD's inventory button opens the room; the touch input goes quiet, and the run hint
    // goes with it (it would lie over the sell button).
    ASSERT_TRUE(TapNamed("InventoryButton"));
    ASSERT_TRUE(Room().IsOpen());
    EXPECT_FALSE(pets.hud.inventoryButton->Object().ActiveSelf());
    EXPECT_TRUE(pets.hud.backButton->Object().ActiveSelf());
    EXPECT_FALSE(InputManager::Instance->Object().ActiveSelf());
    EXPECT_FALSE(scene.hud.hints->ActiveSelf());

    // Three taps on the three equal views merge them.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* view =
            Zipwell::Scripts::PetsManager::instance->GetView(Slot(i).petInstance);
        ASSERT_NE(view, nullptr);
        Tap(OnScreen(*view));
    }
    Step(90);
    ASSERT_EQ(PetCount(), 1);
    ASSERT_NE(Slot(0).petInstance, nullptr) << "the evolved pet takes the first free slot";
    Pet& pet = *Slot(0).petInstance;
    EXPECT_EQ(pet.Object().Name(), evolved);
    EXPECT_EQ(Slot(1).petInstance, nullptr);
    EXPECT_EQ(Slot(2).petInstance, nullptr);
    const int perSecond = pet.Object().GetBehaviour<GiveEnergyOverTime>()->energyPerSecond();
    EXPECT_EQ(pets.hud.incomeText->GetText(), "+" + std::to_string(perSecond) + "/sec");
    EXPECT_GT(perSecond, 3 * GlobalVariables::petExperienceOverTime) << "merging pays";

    // Back to the park: the pet follows the runner and pays every second.
    ASSERT_TRUE(TapNamed("BackToWorldButton"));
    ASSERT_FALSE(Room().IsOpen());
    EXPECT_TRUE(InputManager::Instance->Object().ActiveSelf());
    EXPECT_TRUE(scene.hud.hints->ActiveSelf());
    ASSERT_TRUE(RunTo(content::LobbyArea::kSpawn));
    Release();
    Step(60);
    EXPECT_TRUE(pet.IsFollowing());
    EXPECT_LT(glm::distance(pet.Object().Position(), pets.followAnchors[0]->Position()), 0.3f);
    const int before = Coins();
    Step(120);
    EXPECT_GE(Coins() - before, perSecond) << "at least one income tick in two seconds";
    EXPECT_EQ((Coins() - before) % perSecond, 0);
}

// The room's geometry works for the pointer: a view is picked anywhere on its figure, even at
// the top of a tall one on the far row, and a drop lands on the anchor under the pointer.
TEST_F(PetsSceneTest, InTheRoomAViewIsPickedByItsHeadAndDraggedOntoAFreeActiveSlot) {
    store.SetString(Zipwell::Scripts::PetsRecord::PETS_INVENTORY_KEY,
                    R"({"actives":["","",""],"inventory":["StarHare","","","","","","","","",)"
                    R"("","","Bunny"]})");
    Start();
    ASSERT_TRUE(TapNamed("InventoryButton"));
    ASSERT_TRUE(Room().IsOpen());
    auto& manager = *Zipwell::Scripts::PetsManager::instance;
    Pet* tall = pets.inventory->slots[0];
    Pet* small = pets.inventory->slots[11];
    ASSERT_NE(tall, nullptr);
    ASSERT_NE(small, nullptr);

    // A tap at the crown of the far row's final kind selects it.
    engine::SceneObject& tallView = *manager.GetView(tall);
    // Its crown tops out about 1.35 above its feet.
    const float crown = 1.3f;
    const vec3 head = tallView.Position() + vec3(0.0f, crown, 0.0f);
    const vec3 pixel = pets.room.camera->WorldToScreenPoint(head);
    Tap({pixel.x, pixel.y});
    EXPECT_TRUE(tallView.GetBehaviour<Zipwell::Scripts::PetSelectable>()->IsSelected());

    // The bunny in the last cell, dragged onto the middle active anchor.
    engine::SceneObject& view = *manager.GetView(small);
    const glm::vec2 from = OnScreen(view);
    const glm::vec2 to = OnScreen(pets.room.activeAnchors[1]->Object());
    Input::FeedPointerDown(kFinger, from);
    Step();
    for (int i = 1; i <= 20; ++i) {
        Input::FeedPointerMove(kFinger, from + (to - from) * (static_cast<float>(i) / 20.0f));
        Step();
    }
    Input::FeedPointerUp(kFinger, to);
    Step(2);
    EXPECT_EQ(Slot(1).petInstance, small);
    EXPECT_EQ(pets.inventory->slots[11], nullptr);
    EXPECT_TRUE(small->Object().ActiveSelf()) << "it follows and pays";
    EXPECT_LT(glm::distance(view.Position(), pets.room.activeAnchors[1]->Object().Position()),
              0.01f);
    Step(4);
    EXPECT_EQ(pets.hud.incomeText->GetText(),
              "+" + std::to_string(GlobalVariables::petExperienceOverTime) + "/sec");
}

// With every place taken by the tallest kinds, a tap at a view's feet, middle or crown picks
// that view and no neighbour's.
TEST_F(PetsSceneTest, EveryViewInAFullRoomIsPickedWhereverItIsTapped) {
    std::string actives;
    std::string cells;
    const char* finals[] = {"StarHare", "KingCrab", "Frostwing"};
    for (int i = 0; i < 3; ++i) {
        actives += std::string(i ? "," : "") + "\"" + finals[i] + "\"";
    }
    for (int i = 0; i < 12; ++i) {
        cells += std::string(i ? "," : "") + "\"" + finals[i % 3] + "\"";
    }
    store.SetString(Zipwell::Scripts::PetsRecord::PETS_INVENTORY_KEY,
                    "{\"actives\":[" + actives + "],\"inventory\":[" + cells + "]}");
    Start();
    ASSERT_TRUE(TapNamed("InventoryButton"));
    ASSERT_TRUE(Room().IsOpen());
    auto& manager = *Zipwell::Scripts::PetsManager::instance;
    ASSERT_EQ(manager.petsViewMap.size(), 15u);
    for (const auto& [pet, view] : manager.petsViewMap) {
        for (const float height : {0.15f, 0.6f, 1.3f}) {
            SCOPED_TRACE(pet->Object().Name() + " at " + std::to_string(view->Position().x) + ", " +
                         std::to_string(view->Position().z) + ", " + std::to_string(height) +
                         " up");
            const vec3 p =
                pets.room.camera->WorldToScreenPoint(view->Position() + vec3(0.0f, height, 0.0f));
            Tap({p.x, p.y});
            EXPECT_TRUE(view->GetBehaviour<Zipwell::Scripts::PetSelectable>()->IsSelected());
            EXPECT_EQ(Room().selectedPets.size(), 1u);
            Room().DeselectPets();
        }
    }
}

TEST_F(PetsSceneTest, TheRunnerStaysWhereItIsWhileTheRoomIsOpen) {
    Start();
    const glm::vec2 start = PlayerAt();
    ASSERT_TRUE(TapNamed("InventoryButton"));
    ASSERT_TRUE(Room().IsOpen());

    // Neither a drag on the screen nor the steering keys move it.
    Input::FeedPointerDown(0, scenetest::kMiddle);
    Step();
    for (int i = 0; i < 30; ++i) {
        Input::FeedPointerMove(0, scenetest::kMiddle + glm::vec2(scenetest::kSteer, 0.0f));
        Step();
    }
    Input::FeedPointerUp(0, scenetest::kMiddle);
    Input::FeedKeyDown(Key::D);
    Input::FeedKeyDown(Key::Up);
    Step(60);
    EXPECT_LT(glm::distance(PlayerAt(), start), 0.01f);

    // Closed again, the held keys steer at once.
    ASSERT_TRUE(TapNamed("BackToWorldButton"));
    Step(30);
    Input::FeedKeyUp(Key::D);
    Input::FeedKeyUp(Key::Up);
    EXPECT_GT(PlayerAt().x, start.x + 0.3f);
}

TEST_F(PetsSceneTest, EveryAreaHasAShopWithItsOwnOfferAndTheRoomIsOutOfSight) {
    Start();
    ASSERT_EQ(pets.shops.size(), 1 + content::WorldPlans().size());
    // Each shop sells what the catalogue offers for its area (the lobby, then every world in
    // plan order), and no kind is sold in two areas.
    std::vector<std::string> areas{content::kLobbyScene};
    for (const content::WorldPlan& plan : content::WorldPlans()) {
        areas.emplace_back(plan.scene);
    }
    std::set<std::string> sold;
    for (std::size_t i = 0; i < pets.shops.size(); ++i) {
        const content::Shop& shop = pets.shops[i];
        SCOPED_TRACE(areas[i]);
        EXPECT_EQ(shop.root->Tag(), BuyArea::SHOP_TAG);
        ASSERT_FALSE(shop.shop->pets.empty()) << shop.root->Name();
        EXPECT_EQ(shop.shop->petsViews.size(), shop.shop->pets.size());
        std::vector<std::string> offer;
        for (const PetDefinition* kind : shop.shop->pets) {
            offer.push_back(kind->name);
            EXPECT_TRUE(sold.insert(kind->name).second) << kind->name << " is sold twice";
        }
        EXPECT_EQ(offer, content::PetCatalogueAsset().Offer(areas[i]));
    }

    // Beyond the gameplay camera's reach from the lobby and every world.
    const vec3 room = pets.room.root->Position();
    const float reach = scene.camera->camera->FarClip() + 30.0f;
    EXPECT_GT(glm::distance(room, content::LobbyArea::kOrigin), reach);
    for (const content::WorldPlan& plan : content::WorldPlans()) {
        EXPECT_GT(glm::distance(room, plan.origin), reach) << plan.scene;
    }
    EXPECT_EQ(pets.room.camera->Object().Name(), "InventoryCamera");
    EXPECT_FALSE(pets.room.camera->Object().ActiveSelf());
    EXPECT_EQ(pets.room.activeAnchors.size(), 3u);
    EXPECT_EQ(pets.room.cellAnchors.size(), 12u);
    for (const PetWorldSlot* anchor : pets.room.cellAnchors) {
        EXPECT_EQ(anchor->Object().Layer(), content::InventoryRoom::kSlotLayer);
    }
}

}  // namespace
