/*
 * Checks the pets manager's merge lookup, random naming, creation, destruction, slot order and
 * selection tween against the shared fixture. Each test calls Start() first, and the ones that
 * create pets also run a frame before Create(). A pet is made of two objects, a logic half and a
 * view half, and the checks cross from one to the other through GetView and GetPetLogic.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/pets/PetsFixture.h"

namespace pets_test {
namespace {

class PetsManagerTest : public PetsFixture {};

TEST_F(PetsManagerTest, ExistMergePetNamesTheEvolvedKindOrNothing) {
    Start();
    // Starts non-empty, and holds "B" before the lookup of "C", so a failed lookup is seen to
    // clear the argument rather than leave it alone.
    std::string merge = "untouched";
    EXPECT_TRUE(manager->ExistMergePet("A", merge));
    EXPECT_EQ(merge, "B");
    EXPECT_FALSE(manager->ExistMergePet("C", merge));
    EXPECT_EQ(merge, "");
    EXPECT_FALSE(manager->ExistMergePet("Unknown", merge));
    EXPECT_EQ(merge, "");
}

TEST_F(PetsManagerTest, ARandomNameOfAOneKindCatalogueIsThatKind) {
    Start();
    manager->Pets = {&Kind("C")};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(manager->GetRandomPetName(), "C");
    }
}

TEST_F(PetsManagerTest, APetsHalvesArePairedNamedAndTagged) {
    Start();
    Step();
    Pet* pet = Create("B");
    ASSERT_NE(pet, nullptr);
    SceneObject* view = manager->GetView(pet);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(manager->GetPetLogic(view), pet);
    EXPECT_EQ(pet->Object().Name(), "B");
    EXPECT_EQ(pet->Object().Tag(), "Pet");
    EXPECT_EQ(view->Tag(), "PetView");
    // The view keeps the suffix the world gives to copies, while the logic object carries the bare
    // kind name.
    EXPECT_EQ(view->Name(), std::string("BView") + engine::World::kCopySuffix);
    EXPECT_EQ(pet->Object().GetBehaviour<GiveEnergyOverTime>()->energyMultiplier, 3);
    EXPECT_EQ(manager->GetPetLogic(player), nullptr);
    EXPECT_EQ(manager->GetView(nullptr), nullptr);
}

TEST_F(PetsManagerTest, DestroyPetUnpairsAtOnceAndBothObjectsGoAtTheEndOfTheFrame) {
    Start();
    Step();
    Pet* pet = Create("A");
    SceneObject* view = manager->GetView(pet);
    // Taken while both objects exist, because the raw pointers can't be followed after the Step()
    // below.
    const engine::ObjectRef<SceneObject> logicRef(pet->Object());
    const engine::ObjectRef<SceneObject> viewRef(*view);
    activePets->Remove(pet);
    manager->DestroyPet(pet, view->GetBehaviour<PetSelectable>());
    EXPECT_EQ(manager->petsViewMap.count(pet), 0u);
    EXPECT_EQ(manager->viewPetsMap.count(view), 0u);
    EXPECT_FALSE(pet->IsFollowing());
    Step();
    EXPECT_TRUE(logicRef.IsGone());
    EXPECT_TRUE(viewRef.IsGone());
}

TEST_F(PetsManagerTest, ActiveViewsComeInSlotOrderWithoutEmptySlots) {
    Start();
    Step();
    Pet* a = Create("A");
    Pet* b = Create("B");
    Create("C");
    // A leaves the first active slot, so the result has to close the gap and start with B.
    room->ChangePetSlot(*manager->GetView(a), *room->slots[0]);
    EXPECT_EQ(manager->GetInventoryViewOfActivePets(),
              (std::vector<SceneObject*>{manager->GetView(b),
                                         manager->GetView(activePets->petSlot[2].petInstance)}));
}

TEST_F(PetsManagerTest, SelectingGrowsElasticallyOverHalfASecondAndDeselectingShrinksInATenth) {
    Start();
    Step();
    PetSelectable& view = ViewOf(Create("A"));
    SceneObject& model = *view.view;
    view.SetSelected(true);
    EXPECT_TRUE(view.IsSelected());
    float peak = 0.0f;
    for (int i = 0; i < Frames(0.5f); ++i) {
        Step();
        // Sampled on every frame, since the overshoot has settled back to 1.2 by the end.
        peak = std::max(peak, model.LocalScale().x);
    }
    EXPECT_GT(peak, 1.2f + 1e-3f) << "an elastic ease overshoots";
    EXPECT_NEAR(model.LocalScale().x, 1.2f, 1e-4f);

    view.SetSelected(true);
    Step();
    EXPECT_NEAR(model.LocalScale().x, 1.2f, 1e-4f) << "a second select changes nothing";

    view.SetSelected(false);
    EXPECT_FALSE(view.IsSelected());
    Step(Frames(0.1f));
    EXPECT_NEAR(model.LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace pets_test
