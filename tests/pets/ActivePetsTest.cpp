/*
 * Drives active pets through a started game frame by frame and checks how they follow the player,
 * what they earn and where new ones are placed. PetsFixture supplies the game: a test calls Start,
 * steps frames, makes pets with Create, then reads slots, wallet, label and announcements. Timing
 * checks turn seconds into steps with Frames, so they depend on the frame length kFrame. Handlers
 * are added after the start, so they hear just what comes later in the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/pets/PetsFixture.h"

namespace pets_test {
namespace {

class ActivePetsTest : public PetsFixture {
protected:
    // Counts the registered coroutines equal to MovePet bound to this pet, so a pet registered
    // twice gives 2 and one not registered gives 0.
    int FollowSteps(Pet* pet) const {
        return UpdateService::Instance->Tools().AllCurrentCoroutines().GetValueCount(
            engine::Bind(pet, &Pet::MovePet));
    }
    SceneObject& Anchor(int slot) const { return *activePets->petSlot[slot].position; }

    // Each coin announcement, in order.
    void ListenToCoins() {
        Hub().OnCoinCollected.Add([this](int amount) { coins.push_back(amount); });
    }
    std::vector<int> coins;
};

TEST_F(ActivePetsTest, APetEnteringASlotJumpsToItsAnchorThenFollowsItSmoothly) {
    Start();
    Step();
    Pet* pet = Create("A");
    EXPECT_EQ(pet->Object().Position(), Anchor(0).Position());
    EXPECT_TRUE(pet->Object().ActiveSelf());

    const glm::vec3 before = pet->Object().Position();
    player->SetPosition(kPlayerStart + glm::vec3(3.0f, 0.0f, 0.0f));
    Step();
    // Read after the step, so it includes how far the anchor moved in that frame. The pet eases
    // toward this point and covers the fraction t of the gap.
    const glm::vec3 target = Anchor(0).Position();
    const float t = kFrame * pet->movementSpeed;
    EXPECT_NEAR(glm::distance(pet->Object().Position(), before + (target - before) * t), 0.0f,
                1e-4f);
    Step(Frames(3.0f));
    EXPECT_NEAR(glm::distance(pet->Object().Position(), Anchor(0).Position()), 0.0f, 1e-3f);
    // It faces the player's object.
    const glm::vec3 toPlayer = glm::normalize(player->Position() - pet->Object().Position());
    EXPECT_GT(glm::dot(pet->Object().Forward(), toPlayer), 0.99f);
}

TEST_F(ActivePetsTest, MovingBetweenSlotsKeepsASingleFollowStep) {
    Start();
    Step();
    Pet* pet = Create("A");
    EXPECT_EQ(FollowSteps(pet), 1);
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(pet), *room->activeSlots[2]));
    EXPECT_EQ(FollowSteps(pet), 1);
    EXPECT_EQ(Actives(), (std::vector<std::string>{"", "", "A"}));
    // Exact equality: entering another slot places the pet on the anchor at once instead of easing
    // it there.
    EXPECT_EQ(pet->Object().Position(), Anchor(2).Position());

    // One step covers the share movementSpeed x dt of the way, not twice that.
    player->SetPosition(kPlayerStart + glm::vec3(0.0f, 0.0f, 4.0f));
    const glm::vec3 before = pet->Object().Position();
    Step();
    const glm::vec3 expected =
        before + (Anchor(2).Position() - before) * (kFrame * pet->movementSpeed);
    EXPECT_NEAR(glm::distance(pet->Object().Position(), expected), 0.0f, 1e-4f);
}

TEST_F(ActivePetsTest, TwoPetsPayTheirOwnIncomeEverySecondAndTheLabelShowsTheSum) {
    GlobalVariables::petExperienceOverTime = 2;
    Start();
    Step();
    Create("A");  // multiplier 1
    Create("B");  // multiplier 3
    EXPECT_EQ(incomeText->GetText(), "+8/sec");
    ListenToCoins();
    std::vector<float> experienceAdded;
    Hub().OnPlayerExperienceAdded.Add(
        [&experienceAdded](float e) { experienceAdded.push_back(e); });
    const float experience = level->PlayerExperience();
    const float startSpeed = speed->Value();
    // Each pet pays separately, 2 x 1 and 2 x 3, so a second brings two announcements rather than
    // one of 8. The extra frame carries the clock just past the first payment.
    Step(Frames(1.0f) + 1);
    EXPECT_EQ(coins, (std::vector<int>{2, 6}));
    EXPECT_EQ(experienceAdded, (std::vector<float>{2.0f, 6.0f}));
    EXPECT_EQ(wallet->EnergyCoins(), 8);
    EXPECT_FLOAT_EQ(level->PlayerExperience(), experience + 8.0f);
    EXPECT_NEAR(speed->Value(), startSpeed + 8.0f / PlayerSpeed::SpeedConversionFactor, 1e-5f);
    Step(Frames(1.0f));
    EXPECT_EQ(coins, (std::vector<int>{2, 6, 2, 6}));
}

TEST_F(ActivePetsTest, WithNoPetsTheLabelShowsZeroWithinThreeFrames) {
    Start();
    Step(3);
    EXPECT_EQ(incomeText->GetText(), "+0/sec");
}

TEST_F(ActivePetsTest, APetMovedToTheGridStopsPayingAtOnceAndPaysASecondAfterComingBack) {
    Start();
    Step();
    Pet* pet = Create("A");
    ListenToCoins();
    Step(Frames(0.5f));
    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(pet), *room->slots[1]));
    EXPECT_FALSE(pet->Object().ActiveSelf());
    EXPECT_FALSE(pet->IsFollowing());
    EXPECT_EQ(incomeText->GetText(), "+0/sec");
    Step(Frames(2.0f));
    EXPECT_TRUE(coins.empty());

    ASSERT_TRUE(room->ChangePetSlot(*manager->GetView(pet), *room->activeSlots[1]));
    // The half second spent active before the move is not carried over: two frames short of a full
    // second nothing is paid, and three more frames cross it.
    Step(Frames(1.0f) - 2);
    EXPECT_TRUE(coins.empty());
    Step(3);
    EXPECT_EQ(coins, (std::vector<int>{2}));
}

TEST_F(ActivePetsTest, RemoveOfAPetInNoSlotIsFalseAndStillAnnounces) {
    Start();
    Step(3);
    int changes = 0;
    activePets->OnPetChange.Add([&changes] { ++changes; });
    Pet* pet = Create("A");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(activePets->Remove(pet));
    EXPECT_FALSE(activePets->Remove(pet));
    EXPECT_FALSE(activePets->Remove(nullptr));
    // One announcement comes from Create and three from Remove, two of which return false.
    EXPECT_EQ(changes, 4);
}

TEST_F(ActivePetsTest, TheGridGivesItsLowestEmptyCellOrNone) {
    Start();
    Step();
    // A start value that no cell has, so the 0 below must have been written by the call.
    int cell = 99;
    EXPECT_TRUE(inventory->GetEmptySlot(cell));
    EXPECT_EQ(cell, 0);
    // Seven pets fill the three active slots and the four cells.
    for (int i = 0; i < 7; ++i) {
        Create("A");
    }
    EXPECT_FALSE(inventory->GetEmptySlot(cell));
    EXPECT_EQ(cell, -1);
    PetSlot* slot = nullptr;
    EXPECT_FALSE(activePets->GetEmptySlot(slot));
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(Create("A")) << "no room anywhere";
}

}  // namespace
}  // namespace pets_test
