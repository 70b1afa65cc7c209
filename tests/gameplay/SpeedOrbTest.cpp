/*
 * Puts orbs in a running world, moves the player onto them and reads what the wallet, the level
 * and the speed gained. The usual order is to start the fixture, make the orbs, run a frame and
 * only then move the player, so that physics meets the orb before the player arrives. Timed waits
 * then follow an orb through its absence and return. Floor snapping is checked apart from this, by
 * a direct call with no player involved.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/SpeedOrbTutorial.h"
#include "tests/gameplay/GameplayFixture.h"

namespace gameplay_test {
namespace {

using engine::SceneObject;
using Zipwell::Scripts::SpeedOrb;
using Zipwell::Scripts::SpeedOrbTutorial;

// The two places lie 12 units apart, so with an orb at each the player collects one without
// touching the other.
const glm::vec3 kOrbPlace(6.0f, 0.0f, 0.0f);
const glm::vec3 kAway(-6.0f, 0.0f, 0.0f);

// Orbs as content makes them: the orb's object carries the body, a child the trigger
// collider that is switched off while the orb is away.
class SpeedOrbTest : public GameplayFixture {
protected:
    // The type parameter lets the tutorial orb share the same build. The world owns the objects;
    // callers hold a reference and may still set fields such as worth before the next frame.
    template <typename T = SpeedOrb>
    T& MakeOrb(const glm::vec3& position, bool withBody = true) {
        SceneObject& object = app->GetWorld().CreateObject("Orb");
        object.SetPosition(position);
        if (withBody) {
            // Kinematic and free of gravity, the orb stays exactly where the test put it.
            auto& orbBody = object.AddBehaviour<engine::PhysicsBody>();
            orbBody.SetKinematic(true);
            orbBody.SetUseGravity(false);
        }
        SceneObject& colliderObject = app->GetWorld().CreateObject("OrbCollider", &object);
        auto& sphere = colliderObject.AddBehaviour<engine::SphereCollider>(0.5f);
        sphere.SetTrigger(true);
        T& orb = object.AddBehaviour<T>();
        orb.collider = &sphere;
        orb.collectFX = burst;
        return orb;
    }

    // Moves the player and runs frames enough for a physics step to see it.
    void MovePlayer(const glm::vec3& position) {
        player->SetPosition(position);
        Step(2);
    }

    void CountCollections() {
        Hub().OnSpeedOrbCollected.Add([this](SpeedOrb&) { ++collections; });
    }

    // Looks for a burst that is showing now. An inactive child of that name does not count, so
    // null means either that none was made or that it has been put back.
    SceneObject* ActiveBurst() const {
        SceneObject& fxs = FxsManagerSystem::FxsManager::Instance->Object();
        for (SceneObject* child : fxs.Children()) {
            if (child->Name() == "CollectBurst" && child->ActiveSelf()) {
                return child;
            }
        }
        return nullptr;
    }

    int burstsMade = 0;
    int collections = 0;
    engine::Template burst{"CollectBurst", [this](SceneObject&) { ++burstsMade; }, true};
};

TEST_F(SpeedOrbTest, RunningIntoAnOrbPaysOnceHidesItPlaysTheBurstAndItGrowsBackAfterTheDelay) {
    Start();
    SpeedOrb& orb = MakeOrb(kOrbPlace);
    Step();
    MovePlayer(kOrbPlace);

    EXPECT_EQ(wallet->EnergyCoins(), 1);
    EXPECT_EQ(level->PlayerExperience(), 1.0f);
    // Speed starts at 3 and gains a 300th of the experience collected, so one orb gives 3 + 1/300.
    EXPECT_FLOAT_EQ(speed->Value(), 3.0f + 1.0f / 300.0f);
    EXPECT_FALSE(orb.collider->Object().ActiveSelf());
    ASSERT_NE(ActiveBurst(), nullptr);
    EXPECT_EQ(ActiveBurst()->Position(), kOrbPlace);
    EXPECT_EQ(burstsMade, 1);

    MovePlayer(kAway);
    // Stops just short of the return: the collider must still be off after 7.8 s, and the loop
    // below allows 0.3 s more for it to come back.
    Step(Frames(7.8f));
    EXPECT_FALSE(orb.collider->Object().ActiveSelf()) << "away for the whole delay";
    EXPECT_EQ(ActiveBurst(), nullptr) << "the burst went back to its pool after 1 s";

    // Stepping one frame at a time stops at the first frame with the collider on, while the orb is
    // still small enough for the scale check.
    for (int i = 0; i < Frames(0.3f) && !orb.collider->Object().ActiveSelf(); ++i) {
        Step();
    }
    ASSERT_TRUE(orb.collider->Object().ActiveSelf());
    EXPECT_LT(orb.Object().LocalScale().x, 0.5f) << "grows back from nothing";
    Step(Frames(0.8f));
    EXPECT_EQ(orb.Object().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(wallet->EnergyCoins(), 1);
}

TEST_F(SpeedOrbTest, AnOrbThatIsAwayIgnoresThePlayerUntilItHasReturned) {
    Start();
    SpeedOrb& orb = MakeOrb(kOrbPlace);
    CountCollections();
    Step();
    MovePlayer(kOrbPlace);
    ASSERT_EQ(collections, 1);

    // 7.5 s is inside the delay, so neither the overlap nor the direct call may pay again.
    Step(Frames(7.5f));  // standing right in it all the while
    orb.Collect();       // nor may a direct call take it twice
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(wallet->EnergyCoins(), 1);

    // The total of 8.5 s passes the return once but falls well short of a second one, hence
    // exactly two collections.
    Step(Frames(1.0f));  // back, with the player inside: collectable again at once
    EXPECT_EQ(collections, 2);
    EXPECT_EQ(wallet->EnergyCoins(), 2);
}

TEST_F(SpeedOrbTest, ATutorialOrbYieldsItsOwnValueOfEach) {
    Start();
    auto& orb = MakeOrb<SpeedOrbTutorial>(kOrbPlace);
    orb.value = 5;
    Step();
    MovePlayer(kOrbPlace);
    EXPECT_EQ(wallet->EnergyCoins(), 5);
    EXPECT_EQ(level->PlayerExperience(), 5.0f);
    EXPECT_FLOAT_EQ(speed->Value(), 3.0f + 5.0f / 300.0f);
}

TEST_F(SpeedOrbTest, ATunedYieldAppliesFromTheNextOrbCollected) {
    Start();
    MakeOrb(kOrbPlace);
    MakeOrb(kAway);
    Step();
    MovePlayer(kOrbPlace);
    // Both orbs already exist when the yield changes. The first has paid 1 and the second pays 3,
    // which makes 4, so the yield is read at collection and not when the orb is made.
    GlobalVariables::orbExperience = 3;
    MovePlayer(kAway);
    EXPECT_EQ(wallet->EnergyCoins(), 4);
    EXPECT_EQ(level->PlayerExperience(), 4.0f);
}

// A richer orb of a later world pays its worth in ordinary orbs, at the tuned yield; a tutorial
// orb keeps its own value whatever its worth.
TEST_F(SpeedOrbTest, ARicherOrbPaysItsWorthTimesTheTunedYield) {
    Start();
    SpeedOrb& rich = MakeOrb(kOrbPlace);
    rich.worth = 3;
    auto& tutorial = MakeOrb<SpeedOrbTutorial>(kAway);
    tutorial.value = 5;
    // If worth counted here the orb would pay 15, or 9 at the tuned yield. It pays its value of 5,
    // taking the wallet from 9 to 14.
    tutorial.worth = 3;
    GlobalVariables::orbExperience = 3;
    Step();
    MovePlayer(kOrbPlace);
    EXPECT_EQ(wallet->EnergyCoins(), 9);
    EXPECT_EQ(level->PlayerExperience(), 9.0f);
    EXPECT_FLOAT_EQ(speed->Value(), 3.0f + 9.0f / 300.0f);
    MovePlayer(kAway);
    EXPECT_EQ(wallet->EnergyCoins(), 14);
}

TEST_F(SpeedOrbTest, AColliderWithoutABodyIsIgnoredByTheGatherer) {
    Start();
    SpeedOrb& orb = MakeOrb(kOrbPlace, /*withBody=*/false);
    CountCollections();
    Step();
    MovePlayer(kOrbPlace);
    // Extra frames give a late collection time to show up before the count is checked.
    Step(3);
    EXPECT_EQ(collections, 0);
    EXPECT_TRUE(orb.collider->Object().ActiveSelf());
}

TEST_F(SpeedOrbTest, FloorSnappingPutsOrbsOneUnitAboveTheFloorBelowThem) {
    Start();
    SceneObject& floor = app->GetWorld().CreateObject("Floor");
    // The box is 1 high and centred at -0.5, so its top is at height 0, and it spans 5 to 15 in x
    // and z. The orb at 40 therefore has no floor below it.
    floor.SetPosition(glm::vec3(10.0f, -0.5f, 10.0f));
    floor.AddBehaviour<engine::BoxCollider>(glm::vec3(10.0f, 1.0f, 10.0f));
    SpeedOrb& high = MakeOrb(glm::vec3(8.0f, 5.0f, 8.0f));
    // Starts at 0.2, below the target height, so snapping has to raise an orb as well as lower
    // one.
    SpeedOrb& low = MakeOrb(glm::vec3(12.0f, 0.2f, 9.0f));
    SpeedOrb& kept = MakeOrb(glm::vec3(9.0f, 5.0f, 12.0f));
    kept.ignoreDistance = true;
    SpeedOrb& overNothing = MakeOrb(glm::vec3(40.0f, 5.0f, 40.0f));
    SpeedOrb& tooHigh = MakeOrb(glm::vec3(10.0f, 150.0f, 10.0f));

    SpeedOrb::CheckDistance(app->GetWorld());
    EXPECT_FLOAT_EQ(high.Object().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(low.Object().Position().y, 1.0f);
    EXPECT_EQ(high.Object().Position().x, 8.0f);
    EXPECT_EQ(kept.Object().Position().y, 5.0f);
    EXPECT_EQ(overNothing.Object().Position().y, 5.0f);
    EXPECT_EQ(tooHigh.Object().Position().y, 150.0f) << "the floor is beyond 100 units";
}

}  // namespace
}  // namespace gameplay_test
