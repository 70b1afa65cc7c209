/*
 * Puts colliders in a small physics world, steps it, and checks which enter, stay and exit
 * notifications the trigger volumes send. A recorder on a volume's object writes lines such as
 * "zone:enter:ball" (receiver, event, other collider's object) into a shared journal. A test
 * changes the scene between steps, or inside a recorder's hook, then compares Take() with the
 * exact lines it expects. Take() also empties the journal, so each comparison covers just what
 * happened since the one before, and tests call it once merely to drop an opening enter.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "engine/scene/ObjectRef.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::Collider;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::SphereCollider;
using physics_test::PhysicsFixture;
using physics_test::TriggerRecorder;
using Journal = std::vector<std::string>;

const glm::vec3 kInside(0.0f, 0.0f, 0.0f);
// Ten units along x, clear of a volume at the origin: the first test expects silence with the ball
// here.
const glm::vec3 kOutside(10.0f, 0.0f, 0.0f);

class TriggerTest : public PhysicsFixture {};

// Covers one whole visit. The step that reports the enter reports no stay, stays follow one per
// step, and the exit comes once with nothing after it.
TEST_F(TriggerTest, EnterInFirstStepThenStayEveryStepAtRestThenExit) {
    Volume("zone", kInside);
    SceneObject& mover = Mover("ball", kOutside);
    Step(2);
    EXPECT_TRUE(Take().empty());

    mover.SetPosition(kInside);
    Step();
    EXPECT_EQ(Take(), Journal{"zone:enter:ball"});
    Step(3);  // nothing moves: stay must still come every step
    EXPECT_EQ(Take(), (Journal{"zone:stay:ball", "zone:stay:ball", "zone:stay:ball"}));

    mover.SetPosition(kOutside);
    Step();
    EXPECT_EQ(Take(), Journal{"zone:exit:ball"});
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, NotificationsGoOnlyToTheTriggersOwnObjectWithTheOtherCollider) {
    Volume("zone", kInside);
    SceneObject& mover = Mover("ball", kInside);
    mover.AddBehaviour<TriggerRecorder>(journal);  // a solid collider's object hears nothing
    Collider* heard = nullptr;
    // The journal holds only names, so the hook keeps the address of the collider it was given.
    // That proves the volume is handed the mover's own collider, not its own.
    world.FindObject("zone")->GetBehaviour<TriggerRecorder>()->onEnter = [&](Collider& other) {
        heard = &other;
    };
    Step();
    EXPECT_EQ(Take(), Journal{"zone:enter:ball"});
    EXPECT_EQ(heard, mover.GetBehaviour<SphereCollider>());
}

TEST_F(TriggerTest, ContactNeedsABodyOrAController) {
    Volume("zone", kInside);
    // A static solid, as the floor under a portal: never "something entered".
    world.CreateObject("floor").AddBehaviour<BoxCollider>(glm::vec3(20.0f, 0.5f, 20.0f));
    // A static trigger crossing the zone: static-static as well.
    Box("other zone", glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(2.0f), true);
    // Three static colliders overlap here, one solid and two triggers, and none of them has a body
    // or controller, so no pair may start.
    Step(2);
    EXPECT_TRUE(Take().empty());

    // The body sits on an ancestor of the collider's object.
    SceneObject& player = world.CreateObject("player");
    // Kinematic, so the simulation does not carry the player out of the zone by itself.
    player.AddBehaviour<PhysicsBody>().SetKinematic(true);
    SceneObject& child = world.CreateObject("player child", &player);
    child.AddBehaviour<SphereCollider>(0.5f);
    // The child has no body of its own, so the lookup has to climb to the parent. Without that
    // climb the child would count as static and the zone would stay silent.
    EXPECT_EQ(child.GetBehaviour<SphereCollider>()->AttachedBody(),
              player.GetBehaviour<PhysicsBody>());
    // A controller needs no body.
    SceneObject& walker = world.CreateObject("walker");
    walker.AddBehaviour<CharacterController>(0.4f, 1.0f);
    Step();
    // Both arrivals fall in the same step and their order is compared too: the child was created
    // before the walker. The floor and the other zone are still there and still add nothing.
    EXPECT_EQ(Take(), (Journal{"zone:enter:player child", "zone:enter:walker"}));
}

TEST_F(TriggerTest, TriggerPairsNotifyBothTriggersWhenOneHasABody) {
    Volume("portal", kInside);
    SceneObject& gatherer = Box("gatherer", kOutside, glm::vec3(1.0f), true);
    gatherer.AddBehaviour<TriggerRecorder>(journal);
    Step();
    // Moving a trigger that has no body does not make it a mover: the overlap is real after this
    // line, yet no enter follows.
    gatherer.SetPosition(kInside);
    Step();
    EXPECT_TRUE(Take().empty()) << "two static volumes never notify";

    // Nothing moves in this step. Gaining a body is enough to make an existing overlap count, and
    // since both sides are triggers with recorders, each hears about the other.
    gatherer.AddBehaviour<PhysicsBody>().SetKinematic(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"portal:enter:gatherer", "gatherer:enter:portal"}));
}

TEST_F(TriggerTest, CollidersSharingABodyDoNotNotifyEachOther) {
    // The player's gatherer volume rides on the player, who carries the body.
    SceneObject& player = Mover("player", kInside);
    SceneObject& gatherer = Box("gatherer", kInside, glm::vec3(2.0f), true);
    // Parenting is what silences the pair. The box has no body, so under the player it shares the
    // player's; left unparented, it would overlap a foreign body and hear an enter.
    gatherer.SetParent(&player);
    gatherer.AddBehaviour<TriggerRecorder>(journal);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, LayerPairFilterKeepsALayerOutOfAVolumesReach) {
    const int player = engine::Layers::NameToLayer("Player");
    const int gathererLayer = engine::Layers::NameToLayer("Gatherer");
    Volume("platform", kInside);
    SceneObject& gatherer = Mover("gatherer", kInside);
    gatherer.SetLayer(gathererLayer);
    SceneObject& body = Mover("player", kInside);
    body.SetLayer(player);
    // Layer 0 is the platform's layer, which this test leaves as created. The pair is set in one
    // order and read in the other, so the filter has to be symmetric.
    physics.SetLayerCollision(gathererLayer, 0, false);
    EXPECT_FALSE(physics.GetLayerCollision(0, gathererLayer));
    Step();
    EXPECT_EQ(Take(), Journal{"platform:enter:player"});

    // Switched back on while everything rests: the pair starts at the next step.
    physics.SetLayerCollision(0, gathererLayer, true);
    Step();
    // The filter is read again at every step, not just when a collider moves. The gatherer
    // therefore gets a fresh enter while the player, inside since the step before, gets a stay.
    EXPECT_EQ(Take(), (Journal{"platform:enter:gatherer", "platform:stay:player"}));
}

// Each ending happens between two steps; destruction completes at the end of its frame.
struct Ending {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& mover, engine::World& world)> end;
    // False when the ending takes the zone's recorder out of play too, so no exit line can be
    // written.
    bool exitExpected;
};

class TriggerEndingTest : public TriggerTest, public ::testing::WithParamInterface<Ending> {};

// Runs once per Ending. Two steps first bring the pair into the resting state, enter then stay, so
// the ending always hits a pair that is already known.
TEST_P(TriggerEndingTest, EveryEnterGetsExactlyOneExit) {
    SceneObject& zone = Volume("zone", kInside).Object();
    SceneObject& mover = Mover("ball", kInside);
    Step(2);
    EXPECT_EQ(Take(), (Journal{"zone:enter:ball", "zone:stay:ball"}));

    GetParam().end(zone, mover, world);
    // Three steps rather than one, so that a repeated exit or a stay sent after the ending would
    // also land in the journal. An exit already sent during EndOfFrame is in there as well.
    Step(3);
    const Journal expected = GetParam().exitExpected ? Journal{"zone:exit:ball"} : Journal{};
    EXPECT_EQ(Take(), expected);
}

// The last argument turns each Ending's name into the test's suffix. Googletest wants these unique
// and made of letters and digits, so names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    AllEndings, TriggerEndingTest,
    ::testing::Values(
        Ending{"MoverMovesAway",
               [](SceneObject&, SceneObject& m, engine::World&) { m.SetPosition(kOutside); }, true},
        Ending{
            "MoverTeleportsFarInOneStep",
            [](SceneObject&, SceneObject& m, engine::World&) { m.SetPosition(glm::vec3(1000.0f)); },
            true},
        Ending{"MoverColliderDisabled",
               [](SceneObject&, SceneObject& m, engine::World&) {
                   m.GetBehaviour<SphereCollider>()->SetEnabled(false);
               },
               true},
        Ending{"MoverDeactivated",
               [](SceneObject&, SceneObject& m, engine::World&) { m.SetActive(false); }, true},
        Ending{"MoverDestroyed",
               [](SceneObject&, SceneObject& m, engine::World& w) {
                   // Destroy alone does not finish the job, so the frame is ended by hand before
                   // the next step sees the scene.
                   w.Destroy(m);
                   w.EndOfFrame();
               },
               true},
        Ending{"MoverColliderDestroyed",
               [](SceneObject&, SceneObject& m, engine::World& w) {
                   // Only the collider goes. The object and its other behaviours stay, so the exit
                   // has to follow the collider's life and not the object's.
                   w.Destroy(*m.GetBehaviour<SphereCollider>());
                   w.EndOfFrame();
               },
               true},
        // The zone's own behaviours are still live: they hear the exit.
        Ending{"ZoneColliderDisabled",
               [](SceneObject& z, SceneObject&, engine::World&) {
                   z.GetBehaviour<BoxCollider>()->SetEnabled(false);
               },
               true},
        // Nothing on the zone is live any more: the exit has nobody to go to.
        Ending{"ZoneDeactivated",
               [](SceneObject& z, SceneObject&, engine::World&) { z.SetActive(false); }, false},
        Ending{"ZoneDestroyed",
               [](SceneObject& z, SceneObject&, engine::World& w) {
                   w.Destroy(z);
                   w.EndOfFrame();
               },
               false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ExitOfADestroyedMoverArrivesWhileItStillExists) {
    TriggerRecorder& zone = Volume("zone", kInside);
    SceneObject& mover = Mover("ball", kInside);
    Step();
    Take();
    // A reference that can tell when its target has gone. A plain pointer would dangle after
    // EndOfFrame and could not be asked anything.
    engine::ObjectRef<Collider> seen;
    bool wasAlive = false;
    zone.onExit = [&](Collider& other) {
        seen = &other;
        // Asked inside the handler because the answer changes right after it: the collider must
        // still be usable here and be gone once EndOfFrame returns.
        wasAlive = other.IsAlive();
    };
    // No Step() follows. The exit has to be delivered by the destruction itself, since a later
    // step would find no collider to name.
    world.Destroy(mover);
    world.EndOfFrame();
    EXPECT_EQ(Take(), Journal{"zone:exit:ball"});
    EXPECT_TRUE(wasAlive);
    EXPECT_TRUE(seen.IsGone());
}

TEST_F(TriggerTest, ReenteringAfterDisableGivesExitThenEnter) {
    Volume("zone", kInside);
    SceneObject& mover = Mover("ball", kInside);
    Step();
    Take();
    auto* collider = mover.GetBehaviour<SphereCollider>();
    // Off and on again between two steps leaves the same overlap as before. The pair must still be
    // closed and reopened, so the step reports exit and enter instead of a stay.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"zone:exit:ball", "zone:enter:ball"}));
}

TEST_F(TriggerTest, ColliderDisabledInsideANotificationIsSilentForTheRestOfThePass) {
    // The launcher switches its own collider off on the first enter; two of the player's
    // colliders arrive in the same step.
    TriggerRecorder& launcher = Volume("launcher", kInside);
    launcher.onEnter = [&](Collider&) {
        // Runs in the middle of the notification pass, before the second recorder and the second
        // mover have had their turn.
        launcher.Object().GetBehaviour<BoxCollider>()->SetEnabled(false);
    };
    // A second recorder on the same object writes lines under the same name, so an undisturbed
    // step would give two recorders times two movers, four lines. Just one is expected.
    TriggerRecorder& second = launcher.Object().AddBehaviour<TriggerRecorder>(journal);
    (void)second;
    Mover("controller", kOutside);
    Mover("gatherer", kOutside);
    world.FindObject("controller")->SetPosition(kInside);
    world.FindObject("gatherer")->SetPosition(kInside);
    Step();
    EXPECT_EQ(Take(), Journal{"launcher:enter:controller"})
        << "neither the second recorder nor the second collider may hear anything";
    Step(2);
    // The one pair that entered still gets its exit, on the live behaviours.
    EXPECT_EQ(Take(), (Journal{"launcher:exit:controller", "launcher:exit:controller"}));
}

TEST_F(TriggerTest, MoverDeactivatedInsideANotificationIsSilentForTheRestOfThePass) {
    // An orb collected by the first volume that hears it vanishes before the second.
    TriggerRecorder& gatherer = Volume("gatherer", kInside);
    Volume("second volume", kInside);
    SceneObject& orb = Mover("orb", kInside);
    gatherer.onEnter = [&](Collider& other) { other.Object().SetActive(false); };
    Step();
    EXPECT_EQ(Take(), Journal{"gatherer:enter:orb"});
    Step();
    // The second volume was never told of the orb, so it gets no exit for it either.
    EXPECT_EQ(Take(), Journal{"gatherer:exit:orb"});
    orb.SetActive(true);
    Step();
    // The hook is still installed and switches the orb off again, so the second volume stays
    // silent this time too.
    EXPECT_EQ(Take(), (Journal{"gatherer:enter:orb"}));
}

TEST_F(TriggerTest, HandlersMayRebuildTheSceneWhileNotified) {
    TriggerRecorder& shop = Volume("shop", kInside);
    SceneObject& player = Mover("player", kInside);
    SceneObject& lamp = Volume("lamp", kInside).Object();
    int bought = 0;
    // This handler creates, destroys, moves and switches objects while the world is still working
    // through its notifications, which must not upset the pass.
    shop.onStay = [&](Collider& other) {
        // Pets stand inside the shop as well and cause stays of their own. Without this check
        // every pet would buy further pets and the count below would not hold.
        if (&other.Object() != &player) {
            return;
        }
        // A purchase: a new pet with a body and a collider, right inside the shop.
        SceneObject& pet = Mover("pet " + std::to_string(++bought), kInside);
        pet.SetParent(&player);
        // Destroy an earlier pet, move the player a little, toggle another volume.
        if (bought > 1) {
            // On the second purchase this destroys "pet 1", on the third "pet 2", so one pet at a
            // time is left over.
            world.Destroy(*world.FindObject("pet " + std::to_string(bought - 1)));
        }
        // Five purchases add up to 0.05 along x, too little to carry the player out of the shop.
        player.SetPosition(player.Position() + glm::vec3(0.01f, 0.0f, 0.0f));
        lamp.SetActive(bought % 2 == 0);
    };
    Step(6);
    int enters = 0;
    int exits = 0;
    for (const std::string& line : Take()) {
        // The comparison counts as 0 or 1, so each line adds to at most one of the two sums.
        enters += line.find(":enter:") != std::string::npos;
        exits += line.find(":exit:") != std::string::npos;
    }
    // Six steps give one enter and then five stays, hence five purchases. The rest is checked
    // loosely, as the exact journal depends on the rebuilding; exits may not outnumber enters.
    EXPECT_EQ(bought, 5);
    EXPECT_GT(enters, 0);
    EXPECT_LE(exits, enters);
}

TEST_F(TriggerTest, EntersAndExitsStayBalancedUnderRandomChanges) {
    // A counter of "bodies inside" must come back to zero whatever happened.
    TriggerRecorder& zone = Volume("zone", kInside);
    int inside = 0;
    zone.onEnter = [&](Collider&) { inside++; };
    zone.onExit = [&](Collider&) { inside--; };
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 4; ++i) {
        movers.push_back(&Mover("m" + std::to_string(i), kOutside));
    }
    // A fixed seed makes the sequence the same on every run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SceneObject& m = *movers[random() % movers.size()];
        switch (random() % 5) {
            case 0:
                m.SetPosition(kInside);
                break;
            case 1:
                m.SetPosition(kOutside);
                break;
            case 2:
                m.SetActive(!m.ActiveSelf());
                break;
            case 3: {
                Collider& c = *m.GetBehaviour<SphereCollider>();
                c.SetEnabled(!c.Enabled());
                break;
            }
            default:
                // Switches the zone's collider on in three cases of four. The zone's object is
                // never deactivated, because then its exits would reach nobody and the counter
                // could not return to zero.
                zone.Object().GetBehaviour<BoxCollider>()->SetEnabled(random() % 4 != 0);
                break;
        }
        // About half the rounds pass without a step, so several changes pile up between two steps,
        // some undoing each other, such as in and out again.
        if (random() % 2 == 0) {
            Step();
        }
        // Checked every round, as an exit without its enter could otherwise be hidden by a later
        // surplus enter.
        ASSERT_GE(inside, 0);
    }
    // Moves every mover out, also the inactive ones and those with a disabled collider, which must
    // have been counted out already.
    for (SceneObject* m : movers) {
        m->SetPosition(kOutside);
    }
    Step(2);
    EXPECT_EQ(inside, 0);
}

TEST_F(TriggerTest, TriggersStillNotifyWithManyStaticVolumesAround) {
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 columns and 10 rows. For i = 37, i % 20 is 17 and i / 20 is 1, giving x =
        // 25.5 and z = 1. The boxes are wider than their spacing, so neighbours overlap.
        Box("static " + std::to_string(i), glm::vec3(float(i % 20) * 1.5f, 0.0f, float(i / 20)),
            glm::vec3(2.0f), true);
    }
    world.CreateObject("floor").AddBehaviour<BoxCollider>(glm::vec3(100.0f, 0.1f, 100.0f));
    // At x = -20 the zone lies well off the grid, which spans x from 0 to 28.5. No recorder is
    // added to the grid boxes, so only the zone writes lines.
    Volume("zone", glm::vec3(-20.0f, 0.0f, 0.0f));
    SceneObject& mover = Mover("ball", kOutside * 3.0f);
    Step();
    mover.SetPosition(glm::vec3(-20.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(Take(), Journal{"zone:enter:ball"});
}

}  // namespace

namespace {

// An orb growing back: a sphere's scale changes every step. Its shape is resized where it
// stands (Bullet keeps the same object in its trees) and reaches exactly as far as a fresh
// sphere of that size would.
TEST_F(TriggerTest, AGrowingSphereIsResizedInPlaceAndReachesAsFarAsItsScale) {
    SceneObject& zone = world.CreateObject("zone");
    // Scale zero is the starting point on purpose: the shape has no extent yet, but must exist and
    // grow from there.
    zone.SetLocalScale(0.0f);
    // With radius 1 the scale is the radius in world units, which keeps the numbers below easy to
    // follow.
    zone.AddBehaviour<SphereCollider>(1.0f).SetTrigger(true);
    zone.AddBehaviour<TriggerRecorder>(journal);
    SceneObject& solid = world.CreateObject("solid");
    solid.SetPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    solid.SetLocalScale(0.0f);
    solid.AddBehaviour<SphereCollider>(1.0f);
    // Centres 1.25 apart: the ball (radius 0.5) is reached once the zone's radius passes 0.75.
    Mover("ball", glm::vec3(1.25f, 0.0f, 0.0f));
    Step();
    // The solid sphere in the query world, found where it stands.
    const btCollisionObject* proxy = nullptr;
    btCollisionObjectArray& objects = physics.BulletWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        // Only the solid sphere stands at z = 20, the others are at z = 0, so its position is
        // enough to identify it.
        if (objects[i]->getWorldTransform().getOrigin().z() > 19.0f) {
            proxy = objects[i];
        }
    }
    ASSERT_NE(proxy, nullptr);
    // Bullet hands out a new handle when an object is removed and added again, so an unchanged
    // handle shows the object stayed in the broadphase.
    const btBroadphaseProxy* handle = proxy->getBroadphaseHandle();
    for (int step = 1; step <= 10; ++step) {
        const float scale = 0.1f * static_cast<float>(step);
        zone.SetLocalScale(scale);
        solid.SetLocalScale(scale);
        Step();
        // At step 7 the reach is 0.7 + 0.5 = 1.2, short of 1.25; at step 8 it is 1.3, so the enter
        // comes there and steps 9 and 10 are stays.
        const Journal heard = step < 8    ? Journal{}
                              : step == 8 ? Journal{"zone:enter:ball"}
                                          : Journal{"zone:stay:ball"};
        EXPECT_EQ(Take(), heard) << scale;
        engine::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f, 5.0f, 20.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit,
                                    10.0f));
        // The ray starts at y = 5 and runs straight down to the top of the sphere at y = scale. At
        // step 4 that is a distance of 4.6.
        EXPECT_NEAR(hit.distance, 5.0f - scale, 1e-4f) << scale;
        EXPECT_EQ(proxy->getBroadphaseHandle(), handle) << "resized, not rebuilt";
    }
}

}  // namespace
