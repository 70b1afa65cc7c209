/*
 * Drives the shop platform through the running scene: the player is teleported onto the trigger,
 * frames are stepped, and the tests read what the shop did from hub events, the wallet, the
 * platform's parts and the pets' map. Coins go into the store before the scene starts, and the
 * listeners that record purchases are added after it. The timings rest on two stretches in a row,
 * about 1.4 s of purchase animation and then `shop->buyDelay` (3 s by default) while the gauge
 * fills. Leaving the platform ends the wait but not the animation, which several tests tell apart
 * by how many frames they step.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pets/PetsFixture.h"

namespace pets_test {
namespace {

// One unit above the shop's origin, inside the trigger, whose 4-unit cube reaches 2 units above
// and below that origin.
const glm::vec3 kOnShop = kShop + glm::vec3(0.0f, 1.0f, 0.0f);

class PetShopTest : public PetsFixture {
protected:
    // The coins are stored first so that the scene starts over them. The listeners come last
    // because Hub() dereferences the hub's instance; anything spent before that point would not be
    // recorded.
    void StartWithCoins(int coins) {
        store.SetInt(Wallet::PLAYER_COINS_KEY, coins);
        Start();
        Step();
        Hub().OnCoinConsumed.Add([this](int) { purchases.push_back(Now()); });
        Hub().OnPetBought.Add([this] { ++bought; });
    }
    // Enough frames for two physics steps: the first brings the trigger's enter, the second its
    // first stay.
    void StepOn() {
        player->SetPosition(kOnShop);
        Step(3);
    }
    // Steps until the condition holds (at most `seconds`); the game time then.
    float StepUntil(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame.
        // Running out of time returns the current time too, so a caller must still check the
        // condition afterwards.
        for (int i = 0; i < Frames(seconds) && !condition(); ++i) {
            Step();
        }
        return Now();
    }
    void StepOff() {
        // The start is 20 units away, well outside the trigger; the frames after the move let
        // physics notice that the player has left.
        player->SetPosition(kPlayerStart);
        Step(2);
    }
    bool ErrorShown() const { return errorText->Object().ActiveSelf(); }
    // The platform top's height, once its tweens have run.
    float TopHeight() const { return platformTop->LocalPosition().y; }
    int OwnedPets() const { return static_cast<int>(manager->petsViewMap.size()); }

    // Game time of each spending of coins, in seconds. The tests compare differences between
    // entries, so the time the scene took to start does not matter.
    std::vector<float> purchases;
    int bought = 0;
};

TEST_F(PetShopTest, CoinsForTwoPetsBuyTwoADelayAndTheAnimationApartThenNotEnoughEnergy) {
    GlobalVariables::buyPetCost = 100;
    GlobalVariables::petExperienceOverTime = 0;  // no income to buy a third
    StartWithCoins(200);
    StepOn();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_TRUE(spentSign->ActiveSelf());
    EXPECT_EQ(spentText->Text(), "$-100");
    EXPECT_FALSE(area->animationComplete);
    // The steps from here add up to 30 + 60 + 84 = 174 frames, 2.9 s after the purchase: 1.4 s of
    // animation and then 1.5 s of the 3 s wait, which is why the gauge is expected at one half.
    Step(Frames(0.5f));
    EXPECT_NEAR(TopHeight(), -0.15f, 1e-4f) << "pressed while buying";
    Step(Frames(1.0f));
    EXPECT_FALSE(spentSign->ActiveSelf()) << "the sign goes after 1.3 s";
    EXPECT_EQ(bought, 1);

    // Halfway through the wait the gauge is half full.
    Step(Frames(1.5f) - Frames(0.1f));
    EXPECT_NEAR(area->FillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(area->fillImageGroup->LocalScale().x, area->fillImageNormalScale, 1e-4f);

    StepUntil([this] { return purchases.size() == 2; }, 3.0f);
    ASSERT_EQ(purchases.size(), 2u);
    // With the default delay this is 3 + 1.4 = 4.4 s: the wait starts when the animation ends, not
    // when the coins are spent.
    EXPECT_NEAR(purchases[1] - purchases[0], shop->buyDelay + 1.4f, 0.1f);
    EXPECT_EQ(wallet->EnergyCoins(), 0);
    EXPECT_EQ(OwnedPets(), 2);

    // The second purchase leaves 200 - 2 * 100 = 0 coins, so the next attempt, after the same 4.4
    // s, is the refusal.
    const float refused = StepUntil([this] { return ErrorShown(); }, 6.0f);
    EXPECT_EQ(errorText->Text(), BuyArea::NOT_ENOUGH_ENERGY);
    EXPECT_NEAR(refused - purchases[1], 1.4f + shop->buyDelay, 0.1f);
    EXPECT_EQ(purchases.size(), 2u);
    EXPECT_EQ(bought, 2);
}

TEST_F(PetShopTest, TooFewCoinsShowNotEnoughEnergyForAWhileAndAgainAfterEachWait) {
    // One coin below the price, the largest amount that must still be refused.
    StartWithCoins(GlobalVariables::buyPetCost - 1);
    StepOn();
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(errorText->Text(), BuyArea::NOT_ENOUGH_ENERGY);
    Step(Frames(1.3f) + 1);
    EXPECT_FALSE(ErrorShown());
    // No animation follows a refusal, so the next try comes after the 3 s wait alone. The two
    // stretches step 79 + 103 = 182 frames, just over 3 s.
    Step(Frames(3.0f - 1.3f) + 1);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(TopHeight(), 0.0f) << "an error does not press the platform";
}

TEST_F(PetShopTest, AFullGridRefusesWithInventoryFullEvenWithAFreeActiveSlot) {
    StartWithCoins(10000);
    // Seven pets take the three active slots and the four cells of the 2 x 2 grid.
    for (int i = 0; i < 7; ++i) {
        Create("A");
    }
    // The pointer is kept because the pet is needed again after it has left its slot: DestroyPet
    // takes both the pet and its view. This frees an active slot while all four cells stay taken.
    Pet* active = activePets->petSlot[1].petInstance;
    activePets->Remove(active);
    manager->DestroyPet(active, &ViewOf(active));
    Step();
    StepOn();
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(errorText->Text(), BuyArea::INVENTORY_FULL);
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(wallet->EnergyCoins(), 10000);
}

TEST_F(PetShopTest, LeavingDuringTheAnimationKeepsThePlatformPressedUntilItEnds) {
    StartWithCoins(1000);
    StepOn();
    Step(Frames(0.5f));
    StepOff();
    Step(Frames(0.5f));
    EXPECT_NEAR(TopHeight(), -0.15f, 1e-4f);
    // By now about 1.8 s have passed since the purchase: the animation has ended at 1.4 s and the
    // platform has had time to rise.
    Step(Frames(0.5f) + Frames(0.3f));
    EXPECT_NEAR(TopHeight(), 0.0f, 1e-4f) << "raised once the animation has ended";
    EXPECT_EQ(purchases.size(), 1u);
}

TEST_F(PetShopTest, LeavingAfterTheAnimationRaisesAtOnceAndComingBackBuysAtOnce) {
    StartWithCoins(1000);
    StepOn();
    // Past the 1.4 s animation but short of the 4.4 s at which a player who stayed would buy
    // again, so the second purchase below can come only from the wait being reset.
    Step(Frames(2.0f));
    EXPECT_NEAR(TopHeight(), -0.15f, 1e-4f) << "stays pressed while the player waits";
    StepOff();
    Step(Frames(0.3f));
    EXPECT_NEAR(TopHeight(), 0.0f, 1e-4f);
    EXPECT_EQ(area->fillImageGroup->LocalScale().x, 0.0f) << "the gauge is hidden";
    // Well inside the wait the first purchase started: leaving reset it.
    StepOn();
    EXPECT_EQ(purchases.size(), 2u);
}

TEST_F(PetShopTest, ComingBackAfterAnErrorBuysAtOnceOnceCoinsAreThere) {
    StartWithCoins(0);
    StepOn();
    EXPECT_TRUE(ErrorShown());
    StepOff();
    wallet->SetEnergyCoins(GlobalVariables::buyPetCost);
    // Far shorter than the 3 s wait that follows an error, so the purchase shows that leaving
    // cancelled that wait.
    Step(Frames(0.2f));
    StepOn();
    EXPECT_EQ(purchases.size(), 1u);
}

TEST_F(PetShopTest, AForcedIndexBuysThatKindEveryTimeUntilReleased) {
    StartWithCoins(100000);
    // Set on the shop itself, since the fixture's own `buyDelay` is copied just once, while the
    // scene is built. Purchases are then 1.4 s apart, and 20 s leave time for about 14, more than
    // the seven places.
    shop->buyDelay = 0.0f;
    shop->ForcePet(true, 1);
    StepOn();
    Step(Frames(20.0f));
    ASSERT_GE(OwnedPets(), 5);
    // Actives() and Cells() give "" for an empty place, so these loops also demand that all seven
    // places are filled.
    for (const std::string& kind : Actives()) {
        EXPECT_EQ(kind, "B");
    }
    for (const std::string& kind : Cells()) {
        EXPECT_EQ(kind, "B");
    }
    shop->ForcePet(false, 1);
    EXPECT_EQ(shop->ForcePetIndex, BuyPetsShop::IGNORE);
}

TEST_F(PetShopTest, APurchaseWhosePetCannotBeMadeTakesNoCoins) {
    StartWithCoins(1000);
    // "Lost" has a definition but is not among the manager's pets, so the shop can offer it while
    // the manager cannot create it.
    shop->pets = {&Kind("Lost")};
    StepOn();
    Step(Frames(1.0f));
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(wallet->EnergyCoins(), 1000);
    EXPECT_TRUE(area->animationComplete) << "the platform is not left waiting for an animation";
}

// The runner stays on the platform while the player works in the room: the shop waits until
// the room closes, so a cell emptied there stays empty for a drop, and then buys after a full
// gauge, not at once.
TEST_F(PetShopTest, NothingIsBoughtWhileTheRoomIsOpenAndBuyingResumesAfterAWait) {
    StartWithCoins(1000);
    // Both orders run in one scene, so the second round begins with the player still on the
    // platform from the first; hence the StepOff() and the long wait at the top.
    for (const bool openFirst : {true, false}) {
        SCOPED_TRACE(openFirst ? "room opened, then onto the shop" : "on the shop, then the room");
        StepOff();
        Step(Frames(5.0f));  // past the last purchase's animation and wait
        purchases.clear();
        if (openFirst) {
            OpenRoom();
            StepOn();
        } else {
            StepOn();
            ASSERT_EQ(purchases.size(), 1u);
            // Just past the 1.4 s animation, so the room opens while the gauge is filling.
            Step(Frames(1.5f));
            purchases.clear();
            OpenRoom();
        }
        Step(Frames(10.0f));
        EXPECT_TRUE(purchases.empty());
        EXPECT_FALSE(ErrorShown());
        room->ToggleInventory();
        // 168 frames, 2.8 s after the room closes, is still too early; the 24 frames after that
        // bring it to 3.2 s, past the 3 s gauge.
        Step(Frames(shop->buyDelay) - Frames(0.2f));
        EXPECT_TRUE(purchases.empty()) << "the gauge fills again first";
        Step(Frames(0.4f));
        EXPECT_EQ(purchases.size(), 1u);
    }
}

TEST_F(PetShopTest, TheTutorialCanHideTheShopWithItsFiguresAndScaleThemWithIt) {
    StartWithCoins(0);
    shop->SetActive(false);
    EXPECT_FALSE(shop->Object().ActiveSelf());
    EXPECT_FALSE(shop->petsViews[0]->ActiveSelf());
    shop->SetActive(true);
    shop->MovePetsInsideTransform();
    // Taken after the figures have become children of the shop, so the last check compares
    // positions before and after a round trip of the scale.
    const glm::vec3 at = shop->petsViews[1]->Position();
    EXPECT_EQ(shop->petsViews[1]->Parent(), &shop->Object());
    shop->Object().SetLocalScale(0.5f);
    EXPECT_NEAR(shop->petsViews[1]->LossyScale().x, 0.5f, 1e-5f);
    shop->Object().SetLocalScale(1.0f);
    EXPECT_NEAR(glm::distance(shop->petsViews[1]->Position(), at), 0.0f, 1e-4f);
}

TEST_F(PetShopTest, PreviewsStandAtTheirPlacesAndCannotBeSelectedOrBumpedInto) {
    StartWithCoins(0);
    ASSERT_EQ(shop->petsViews.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject& figure = *shop->petsViews[i];
        EXPECT_EQ(figure.Position(), shop->previewPositions[i]->Position());
        // The fixture's view template adds both a selectable and a box collider, so the shop has
        // to take them off its copies.
        EXPECT_EQ(figure.GetBehaviour<PetSelectable>(), nullptr);
        EXPECT_EQ(figure.GetBehaviour<engine::Collider>(), nullptr);
    }
    EXPECT_EQ(area->Object().Tag(), "Shop");
}

}  // namespace
}  // namespace pets_test
