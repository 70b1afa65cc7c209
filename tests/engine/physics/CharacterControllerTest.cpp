#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::PhysicsBody;
using engine::SceneObject;
using physics_test::PhysicsFixture;
using Journal = std::vector<std::string>;

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kSkin = 0.08f;
// Tolerance for resting positions: the skin plus Bullet's sweep tolerance.
constexpr float kRest = 0.01f;

// A floor whose top is at y = 0 and a capsule player whose feet are at the object's origin.
class CharacterControllerTest : public PhysicsFixture {
protected:
    CharacterControllerTest() {
        Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(100.0f, 1.0f, 100.0f));
        player.SetLayer(engine::Layers::NameToLayer("Player"));
        player.AddBehaviour<PhysicsBody>();
        controller = &player.AddBehaviour<CharacterController>(kRadius, kHeight);
        controller->SetCenter(glm::vec3(0, kHeight / 2, 0));
        controller->SetSkinWidth(kSkin);
        player.SetPosition(glm::vec3(0, 1, 0));
    }

    // Settles the player on the floor as the player's movement does each frame.
    void Land() {
        controller->Move(glm::vec3(0, -5, 0));
        ASSERT_TRUE(controller->IsGrounded());
    }

    SceneObject& player = world.CreateObject("player");
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, VerticalMoveOntoTheFloorGrounds) {
    EXPECT_FALSE(controller->IsGrounded());
    controller->Move(glm::vec3(0, -0.5f, 0));  // still in the air after this one
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_NEAR(player.Position().y, 0.5f, 1e-4f);
    const unsigned flags = controller->Move(glm::vec3(0, -5, 0));
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_EQ(flags, CharacterController::kCollidedBelow);
    EXPECT_NEAR(player.Position().y, kSkin, kRest);
    // A tiny fall every frame keeps it grounded (gravity with the velocity reset).
    for (int i = 0; i < 10; ++i) {
        controller->Move(glm::vec3(0, -9.81f * 0.016f * 0.016f, 0));
        EXPECT_TRUE(controller->IsGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(player.Position().y, kSkin, kRest);
    controller->Move(glm::vec3(0, 1, 0));  // the flag comes from the last move only
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, HorizontalMovesOnFlatGroundKeepHeight) {
    Land();
    const float y = player.Position().y;
    for (int i = 0; i < 50; ++i) {
        controller->Move(glm::vec3(0.1f, 0, 0.05f));
        controller->Move(glm::vec3(0, -0.003f, 0));
        ASSERT_TRUE(controller->IsGrounded());
    }
    EXPECT_NEAR(player.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(player.Position().z, 2.5f, 1e-3f);
    EXPECT_NEAR(player.Position().y, y, 2e-3f);
}

TEST_F(CharacterControllerTest, IsBlockedByAStaticBox) {
    Land();
    Box("wall", glm::vec3(3, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    const unsigned flags = controller->Move(glm::vec3(5, 0, 0));
    EXPECT_TRUE(flags & CharacterController::kCollidedSides);
    EXPECT_NEAR(player.Position().x, 2.5f - kRadius - kSkin, kRest);
    controller->Move(glm::vec3(1, 0, 0));
    EXPECT_NEAR(player.Position().x, 2.5f - kRadius - kSkin, kRest);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallKeepingTheTangentialPart) {
    Land();
    Box("wall", glm::vec3(3, 1, 0), glm::vec3(1.0f, 2.0f, 40.0f));
    controller->Move(glm::vec3(5, 0, 4));
    EXPECT_NEAR(player.Position().x, 2.5f - kRadius - kSkin, kRest);
    EXPECT_NEAR(player.Position().z, 4.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, TriggersBodiesAndFilteredLayersDoNotBlock) {
    Land();
    Box("volume", glm::vec3(2, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f), true);
    SceneObject& pet = Box("pet", glm::vec3(4, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    pet.AddBehaviour<PhysicsBody>().SetKinematic(true);
    SceneObject& glass = Box("glass", glm::vec3(6, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    glass.SetLayer(20);
    physics.SetLayerCollision(20, engine::Layers::NameToLayer("Player"), false);
    controller->Move(glm::vec3(8, 0, 0));
    EXPECT_NEAR(player.Position().x, 8.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffset) {
    Land();
    controller->SetStepOffset(0.3f);
    Box("step", glm::vec3(3, 0.1f, 0), glm::vec3(2.0f, 0.2f, 4.0f));
    Box("ledge", glm::vec3(7, 0.25f, 0), glm::vec3(2.0f, 0.5f, 4.0f));
    for (int i = 0; i < 40; ++i) {
        controller->Move(glm::vec3(0.1f, 0, 0));
        controller->Move(glm::vec3(0, -0.05f, 0));
    }
    // A round capsule rolls over the step's edge, losing a little headway there.
    EXPECT_GT(player.Position().x, 3.9f) << "up the 0.2 step";
    EXPECT_NEAR(player.Position().y, 0.2f + kSkin, kRest);
    for (int i = 0; i < 40; ++i) {
        controller->Move(glm::vec3(0.1f, 0, 0));
        controller->Move(glm::vec3(0, -0.05f, 0));
    }
    // Held where its lower cap meets the ledge's (slightly rounded) top edge.
    EXPECT_NEAR(player.Position().x, 6.0f - kRadius - kSkin, 0.02f) << "not up the 0.5 ledge";
    EXPECT_NEAR(player.Position().y, kSkin, kRest);
}

// A step is tried when the plain move meets a wall; one that gets no further is undone
// whole, leaving no trace of its rise and its landing in the position or the flags.
TEST_F(CharacterControllerTest, AStepThatGainsNothingIsUndone) {
    Land();
    const float y = player.Position().y;
    Box("wall", glm::vec3(3, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    // Room above to rise into, so that the step's own ceiling touch would show too.
    Box("ceiling", glm::vec3(0, kHeight + 0.7f, 0), glm::vec3(10.0f, 1.0f, 4.0f));
    EXPECT_EQ(controller->Move(glm::vec3(5, 0, 0)), CharacterController::kCollidedSides);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_NEAR(player.Position().x, 2.5f - kRadius - kSkin, kRest);
    EXPECT_EQ(player.Position().y, y);
}

TEST_F(CharacterControllerTest, RiseStopsUnderACeiling) {
    Land();
    Box("ceiling", glm::vec3(0, 3, 0), glm::vec3(10.0f, 1.0f, 4.0f));  // underside at 2.5
    EXPECT_EQ(controller->Move(glm::vec3(0, 1, 0)), CharacterController::kCollidedAbove);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_NEAR(player.Position().y, 2.5f - kHeight - kSkin, kRest);
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    Land();
    controller->SetSlopeLimit(45.0f);
    controller->SetStepOffset(0.0f);
    const auto ramp = [&](const std::string& name, float degrees, float z) {
        // A long thin box tilted about z so that its top rises toward +x from x = 2.
        SceneObject& r = Box(name, glm::vec3(0.0f), glm::vec3(20.0f, 0.2f, 3.0f));
        const float a = glm::radians(degrees);
        r.SetEulerAngles(glm::vec3(0, 0, degrees));
        r.SetPosition(glm::vec3(2.0f + 10.0f * std::cos(a), 10.0f * std::sin(a) - 0.1f, z));
    };
    ramp("gentle", 25.0f, 0.0f);
    ramp("steep", 60.0f, 10.0f);
    for (int i = 0; i < 60; ++i) {
        controller->Move(glm::vec3(0.1f, 0, 0));
        controller->Move(glm::vec3(0, -0.05f, 0));
    }
    EXPECT_GT(player.Position().y, 1.0f) << "climbed the 25 degree ramp";
    EXPECT_TRUE(controller->IsGrounded());

    player.SetPosition(glm::vec3(0, 0.5f, 10.0f));
    Land();
    for (int i = 0; i < 60; ++i) {
        controller->Move(glm::vec3(0.1f, 0, 0));
        controller->Move(glm::vec3(0, -0.05f, 0));
    }
    EXPECT_LT(player.Position().y, 0.5f) << "stopped by the 60 degree ramp";
    EXPECT_LT(player.Position().x, 2.5f);
}

TEST_F(CharacterControllerTest, DirectTransformWritesMoveTheController) {
    Land();
    Box("wall", glm::vec3(13, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    player.SetPositionX(10.0f);  // a pull tween writing x
    controller->Move(glm::vec3(5, 0, 0));
    EXPECT_NEAR(player.Position().x, 12.5f - kRadius - kSkin, kRest);
}

TEST_F(CharacterControllerTest, TeleportWhileDisabledSticksAndBalancesTriggers) {
    Land();
    Volume("departure", glm::vec3(0, 1, 0));
    Volume("arrival", glm::vec3(30, 1, 0));
    Step();
    EXPECT_EQ(Take(), Journal{"departure:enter:player"});

    // The warp: off, moved two frames later, on again one frame after that.
    controller->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Journal{"departure:exit:player"});
    const QuietLog quiet;
    controller->Move(glm::vec3(1, 0, 0));  // ignored while disabled
    EXPECT_NEAR(player.Position().x, 0.0f, 1e-4f);
    player.SetPosition(glm::vec3(30, kSkin, 0));
    Step();
    EXPECT_TRUE(Take().empty()) << "a disabled controller touches nothing";
    controller->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), Journal{"arrival:enter:player"});
    controller->Move(glm::vec3(0.5f, -0.01f, 0));
    EXPECT_NEAR(player.Position().x, 30.5f, 1e-3f);
    EXPECT_NEAR(player.Position().y, kSkin, kRest);
    EXPECT_TRUE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, GetsOutOfGeometryThatAppearsAroundIt) {
    Land();
    // A lock collider switched on where the player stands, its face at x = 0.2.
    SceneObject& lock = Box("lock", glm::vec3(1.2f, 1, 0), glm::vec3(2.0f, 2.0f, 4.0f));
    lock.SetActive(false);
    lock.SetActive(true);
    controller->Move(glm::vec3(0, -0.01f, 0));
    EXPECT_LE(player.Position().x, 0.2f - kRadius + 1e-3f);
    EXPECT_NEAR(player.Position().y, kSkin, kRest);
}

TEST_F(CharacterControllerTest, ScaledObjectScalesTheCapsule) {
    Land();
    player.SetLocalScale(2.0f);
    Box("wall", glm::vec3(5, 1, 0), glm::vec3(1.0f, 2.0f, 4.0f));
    controller->Move(glm::vec3(0, -1, 0));
    EXPECT_NEAR(player.Position().y, kSkin, kRest) << "the centre scales with the object";
    controller->Move(glm::vec3(5, 0, 0));
    EXPECT_NEAR(player.Position().x, 4.5f - 2 * kRadius - kSkin, kRest);
}

// Bodies that are not kinematic fall under gravity and land on static geometry.
TEST_F(PhysicsFixture, BodiesFallOnlyWhenDynamicWithGravity) {
    Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(100.0f, 1.0f, 100.0f));
    const auto ball = [&](const std::string& name, float x) -> PhysicsBody& {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(glm::vec3(x, 3, 0));
        o.AddBehaviour<engine::SphereCollider>(0.5f);
        return o.AddBehaviour<PhysicsBody>();
    };
    PhysicsBody& falling = ball("falling", 0);
    ball("kinematic", 3).SetKinematic(true);
    ball("floating", 6).SetUseGravity(false);
    EXPECT_EQ(physics.Gravity(), glm::vec3(0, -9.81f, 0));
    Step(150);
    EXPECT_NEAR(falling.Object().Position().y, 0.5f, 0.01f) << "rests on the floor";
    EXPECT_NEAR(falling.Velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(world.FindObject("kinematic")->Position().y, 3.0f);
    EXPECT_EQ(world.FindObject("floating")->Position().y, 3.0f);

    physics.SetGravity(glm::vec3(0, 9.81f, 0));
    Step(10);
    EXPECT_GT(falling.Object().Position().y, 0.6f);

    // Switched either way while in the world.
    falling.SetKinematic(true);
    const float held = falling.Object().Position().y;
    world.FindObject("kinematic")->GetBehaviour<PhysicsBody>()->SetKinematic(false);
    Step(10);
    EXPECT_EQ(falling.Object().Position().y, held);
    EXPECT_GT(world.FindObject("kinematic")->Position().y, 3.0f);

    // Switched away and back between two steps: moved once a step, like a body never switched.
    PhysicsBody& steady = ball("steady", 9);
    PhysicsBody& switched = ball("switched", 12);
    switched.SetKinematic(true);
    switched.SetKinematic(false);
    Step(5);
    EXPECT_GT(switched.Object().Position().y, 3.0f);
    EXPECT_EQ(switched.Object().Position().y, steady.Object().Position().y);
    EXPECT_EQ(switched.Velocity(), steady.Velocity());
}

TEST(PhysicsWorldTest, CollidersEnabledBeforeThePhysicsWorldJoinIt) {
    engine::World world;
    const engine::Service<engine::World>::Scope worldInstalled(world);
    SceneObject& box = world.CreateObject("box");
    box.AddBehaviour<BoxCollider>(glm::vec3(2.0f));
    engine::PhysicsWorld physics;
    const engine::Service<engine::PhysicsWorld>::Scope installed(physics);
    EXPECT_EQ(&engine::PhysicsWorld::Current(), &physics);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    engine::RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), hit));
    box.SetActive(false);
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

}  // namespace
