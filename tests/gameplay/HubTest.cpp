/*
 * Checks the gameplay event hub and the root that makes it: who listens, in what order one orb
 * changes coins, experience and speed, when the tap-to-start hint goes away, and what a scene
 * reload leaves behind. The tests start the small scene, raise events on the hub or drags on the
 * input, and read the wallet, level, speed and texts. Tests that drag step a frame after Start()
 * first, and the delays are measured in whole frames at 60 per second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/SpeedOrb.h"
#include "tests/gameplay/GameplayFixture.h"

namespace gameplay_test {
namespace {

using Zipwell::Scripts::SpeedOrb;

// Needs no scene, as the values are static. It holds in any test order only because tests that
// change them put them back.
TEST(GlobalVariablesTest, StartFromTheirDefaults) {
    EXPECT_EQ(GlobalVariables::minSpeed, 3.0f);
    EXPECT_EQ(GlobalVariables::maxSpeed, 10.0f);
    EXPECT_EQ(GlobalVariables::orbExperience, 1);
    EXPECT_EQ(GlobalVariables::orbReactivationTime, 8.0f);
    EXPECT_EQ(GlobalVariables::buyPetCost, 100);
    EXPECT_EQ(GlobalVariables::sellPetPrice, 20);
    EXPECT_EQ(GlobalVariables::petExperienceOverTime, 2);
}

// Uses the fixture as it is; the separate name only groups these tests.
class HubTest : public GameplayFixture {};

TEST_F(HubTest, TheRootMakesTheHubAndServesAsTheRegistry) {
    Start();
    EXPECT_EQ(GameplayManager::instance.Get(), root);
    ASSERT_NE(GameplayEvents::instance, nullptr);
    // Compares addresses: the static pointer must lead to the very hub the root holds, not to an
    // equal one.
    EXPECT_EQ(GameplayEvents::instance, &root->Events());
    // Wallet, level and speed joined the hub on their own creation, after the root's.
    EXPECT_EQ(Hub().OnSpeedOrbCollected.Count(), 3);
    EXPECT_EQ(root->playerLevel, level);
    EXPECT_EQ(root->playerSpeed, speed);
    EXPECT_EQ(root->wallet, wallet);
}

// What the store holds at the moment each announcement is heard.
struct Reading {
    std::string when;
    int coins;
    float experience;
    float speed;
};

TEST_F(HubTest, AnOrbPaysCoinsThenExperienceThenSpeedWithEachStoredBeforeItIsAnnounced) {
    Start();
    std::vector<Reading> readings;
    // Reads all three values at the moment of the call, so a reading taken inside an announcement
    // shows which changes have already happened and which are still to come.
    auto read = [&](std::string when) {
        readings.push_back(
            {std::move(when), wallet->EnergyCoins(), level->PlayerExperience(), speed->Value()});
    };
    // This fires while the orb event is still being handled: the wallet announces its coins before
    // the level's handler has run, which is why the experience read here is still 0.
    Hub().OnCoinCollected.Add([&](int) { read("coins"); });
    Hub().OnPlayerExperienceAdded.Add([&](float) { read("experience"); });
    // A hearer that joins later (the tutorial) hears the orb after all three changes.
    Hub().OnSpeedOrbCollected.Add([&](SpeedOrb&) { read("orb"); });

    // The orb only serves as the event's argument. Raising the event by hand stands in for the
    // player reaching it.
    SpeedOrb& orb = player->GetWorld().CreateObject("Orb").AddBehaviour<SpeedOrb>();
    Hub().OnSpeedOrbCollected.Raise(orb);

    // With minSpeed at 3 this is about 3.0033. It is a rounded float, so the reading is compared
    // with EXPECT_FLOAT_EQ.
    const float faster = GlobalVariables::minSpeed + 1.0f / 300.0f;
    // Must be an ASSERT: with fewer than three readings the indexing below would run past the end.
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].when, "coins");
    EXPECT_EQ(readings[0].coins, 1);
    EXPECT_EQ(readings[0].experience, 0.0f) << "experience must come after the coins";
    EXPECT_EQ(readings[1].when, "experience");
    EXPECT_EQ(readings[1].experience, 1.0f);
    EXPECT_EQ(readings[1].speed, GlobalVariables::minSpeed) << "speed must come last";
    EXPECT_EQ(readings[2].when, "orb");
    EXPECT_FLOAT_EQ(readings[2].speed, faster);
    EXPECT_EQ(coinsText->GetText(), "1");
}

TEST_F(HubTest, TheFirstDragHidesTheTapToStartHintTwoSecondsLater) {
    Start();
    Step();
    EXPECT_EQ(InputManager::Instance->OnDragEv.Count(), 1);
    Drag(glm::vec2(30.0f, 0.0f));
    EXPECT_EQ(InputManager::Instance->OnDragEv.Count(), 0) << "only the first drag is heard";
    // 1.9 s is 114 frames and the next 0.2 s adds 12, so the two checks stand on either side of
    // the hide due at frame 120.
    Step(Frames(1.9f));
    EXPECT_TRUE(tapToStart->ActiveSelf());
    Step(Frames(0.2f));
    EXPECT_FALSE(tapToStart->ActiveSelf());
}

TEST_F(HubTest, LaterDragsScheduleNoFurtherHide) {
    Start();
    Step();
    Drag(glm::vec2(30.0f, 0.0f));
    Step(Frames(1.0f));
    Drag(glm::vec2(60.0f, 0.0f));
    // By now 60 + 66 = 126 frames have passed since the first drag but only 66 since the second,
    // so the first drag alone accounts for the hide.
    Step(Frames(1.1f));
    ASSERT_FALSE(tapToStart->ActiveSelf());
    // Shown again by hand: a hide scheduled by the second drag would take it at 3 s.
    tapToStart->SetActive(true);
    // Reaches 3.6 s after the first drag, past the 3 s at which the second drag's hide would have
    // come.
    Step(Frames(1.5f));
    EXPECT_TRUE(tapToStart->ActiveSelf());
}

TEST_F(HubTest, TheTutorialsStartHidesTheHintAtOnceAndTheLaterHideChangesNothing) {
    Start();
    Step();
    root->OnTutorialStart();
    EXPECT_FALSE(tapToStart->ActiveSelf());
    Drag(glm::vec2(0.0f, 10.0f));
    // Runs past the 2 s delay, so a hide scheduled by the drag has had its turn on the already
    // hidden hint.
    Step(Frames(2.5f));
    EXPECT_FALSE(tapToStart->ActiveSelf());
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(HubTest, LoadingTheSceneAgainMakesAFreshHubAndTheOldHandlersGoWithTheOldOne) {
    Start();
    Step();
    // Kept only to add a hearer before the reload; the pointer is not followed once the new scene
    // has its own hub.
    GameplayEvents* firstHub = GameplayEvents::instance;
    int oldHearerCalls = 0;
    firstHub->OnCoinCollected.Add([&](int) { ++oldHearerCalls; });

    engine::World& world = app->GetWorld();
    world.LoadScene("Gameplay");
    // The load finishes during later frames. The limit of five turns a load that never ends into a
    // failed ASSERT instead of an endless loop.
    for (int i = 0; i < 5 && world.IsLoadingScene(); ++i) {
        Step();
    }
    ASSERT_FALSE(world.IsLoadingScene());
    ASSERT_NE(GameplayEvents::instance, nullptr);
    EXPECT_EQ(GameplayManager::instance.Get(), root)
        << "the fixture's pointers are the new scene's";
    EXPECT_EQ(Hub().OnSpeedOrbCollected.Count(), 3) << "only the new scene's hearers";
    EXPECT_EQ(Hub().OnCoinCollected.Count(), 1) << "only the new WalletUI";

    // Goes through the new hub, so the new coin text must change while the counter on the old hub
    // stays at 0.
    wallet->AddCoins(5);
    EXPECT_EQ(oldHearerCalls, 0);
    // The old root never heard a drag; it took its handler off the surviving input.
    EXPECT_EQ(InputManager::Instance->OnDragEv.Count(), 1);
    Drag(glm::vec2(5.0f, 5.0f));
    Step(Frames(2.1f));
    EXPECT_FALSE(tapToStart->ActiveSelf());
    EXPECT_EQ(wallet->EnergyCoins(), 5);
    EXPECT_EQ(coinsText->GetText(), "5");
}

}  // namespace
}  // namespace gameplay_test
