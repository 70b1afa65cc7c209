#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"

#include "engine/ui/UiEventSystem.h"

#include <glm/geometric.hpp>
#include "engine/ui/InputField.h"

#include "engine/base/Quaternion.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/gameplay/PlayerFixture.h"

namespace player_test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The angle in degrees between the player's forward axis and a ground direction.
float TurnLeft(const SceneObject& object, const glm::vec3& direction) {
    const float cosine = glm::dot(glm::normalize(object.Forward()), glm::normalize(direction));
    return glm::degrees(std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))));
}

class PlayerMovementTest : public PlayerFixture {
protected:
    // Starts the scene and lets the player settle on the floor.
    void StartOnFloor() {
        Start();
        Step(10);
    }
};

// --- running ---------------------------------------------------------------------------

struct DeflectionCase {
    const char* name;
    glm::vec2 drag;       // pixels from where the finger went down
    glm::vec3 direction;  // the ground direction the player must run along
};

void PrintTo(const DeflectionCase& c, std::ostream* os) {
    *os << c.name;
}

class DeflectionTest : public PlayerMovementTest,
                       public ::testing::WithParamInterface<DeflectionCase> {};

TEST_P(DeflectionTest, AnyDeflectionRunsAtFullSpeedAlongTheKnobsDirection) {
    StartOnFloor();
    Steer(GetParam().drag);
    const glm::vec3 from = PlayerPosition();
    Step(30);
    // Half a second at the starting speed (minSpeed 3) is 1.5 units, whatever the deflection.
    ExpectNear(PlayerPosition() - from, GetParam().direction * 1.5f, 0.01f);
    EXPECT_TRUE(movement->isMoving);
    EXPECT_LT(TurnLeft(*player, GetParam().direction), 0.5f) << "faces where it runs";
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Joystick, DeflectionTest,
    ::testing::Values(
        // Just past the platform's drag threshold: 8% of the radius.
        DeflectionCase{"SmallRight", {12.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        DeflectionCase{"FullUp", {0.0f, 150.0f}, {0.0f, 0.0f, 1.0f}},
        DeflectionCase{"FarBeyondTheRadiusLeft", {-600.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        DeflectionCase{"SmallDownRight", {10.0f, -10.0f}, {kDiagonal, 0.0f, -kDiagonal}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& info) { return info.param.name; });

TEST_F(PlayerMovementTest, TheKnobStaysOnTheCircleAndAStaticJoystickMeasuresFromTheTouch) {
    StartOnFloor();
    joystick->turnOffOnRelease = true;

    Press({200.0f, 300.0f});
    EXPECT_TRUE(base->ActiveSelf());
    ExpectNear(base->Position(), {200.0f, 300.0f, 0.0f}, 0.01f, "base under the finger");
    DragTo({800.0f, 300.0f});
    ExpectNear(knob->Position(), {350.0f, 300.0f, 0.0f}, 0.01f, "knob held on the circle");
    ExpectNear(joystick->Direction(), {1.0f, 0.0f, 0.0f}, 1e-5f);
    DragTo({230.0f, 340.0f});
    ExpectNear(knob->Position(), {230.0f, 340.0f, 0.0f}, 0.01f, "inside: under the finger");
    ExpectNear(joystick->Direction(), {0.2f, 0.0f, 40.0f / 150.0f}, 1e-5f);
    Release();
    ExpectNear(knob->Position(), {200.0f, 300.0f, 0.0f}, 0.01f, "knob back at the centre");
    EXPECT_FALSE(base->ActiveSelf()) << "turnOffOnRelease";
    EXPECT_EQ(joystick->Direction(), glm::vec3(0.0f));

    SceneObject& fixed = app->GetWorld().CreateObject("FixedPlace", joystickObject);
    fixed.SetPosition({100.0f, 100.0f, 0.0f});
    joystick->staticPosition = &fixed;
    joystick->useStaticPosition = true;
    Press({400.0f, 500.0f});
    ExpectNear(base->Position(), {100.0f, 100.0f, 0.0f}, 0.01f, "drawn at the fixed place");
    DragTo({475.0f, 500.0f});
    ExpectNear(knob->Position(), {175.0f, 100.0f, 0.0f}, 0.01f);
    ExpectNear(joystick->Direction(), {0.5f, 0.0f, 0.0f}, 1e-5f, "measured from the touch");
}

TEST_F(PlayerMovementTest, ReleasingStopsRunningAnimationAndTrailParticlesAtOnce) {
    StartOnFloor();
    EXPECT_EQ(trailParticles->RateOverDistance(), 0.0f) << "no dust while standing";
    Steer({0.0f, 100.0f});
    Step();
    ASSERT_TRUE(movement->isMoving);
    EXPECT_GT(XSpeed(), 0.0f);
    EXPECT_EQ(trailParticles->RateOverDistance(), kTrailRate);

    Release();
    Step();
    EXPECT_FALSE(movement->isMoving);
    EXPECT_EQ(XSpeed(), 0.0f);
    EXPECT_EQ(trailParticles->RateOverDistance(), 0.0f);
    const glm::vec3 stoppedAt = PlayerPosition();
    Step(30);
    ExpectNear(PlayerPosition(), stoppedAt, 1e-4f, "stands still");
}

// --- stops ---------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, AStopFreezesThePlayerWithTheFingerHeldAndItRunsOnAfterwards) {
    playerStart = {0.0f, 5.0f, 0.0f};  // in the air: a stop must not let it fall either
    Start();
    Step();  // the joystick joins the touch input on its first frame
    Steer({150.0f, 0.0f});
    movement->StopMovement(0.7f);
    EXPECT_FALSE(movement->CanMove());
    EXPECT_FALSE(body->UseGravity());
    const glm::vec3 frozenAt = PlayerPosition();
    const glm::quat facing = player->Rotation();

    DragTo(kScreenMiddle + glm::vec2(0.0f, 150.0f));  // turn up while frozen
    Step(Frames(0.7f) - 3);
    ExpectNear(PlayerPosition(), frozenAt, 1e-5f, "neither runs nor falls");
    EXPECT_EQ(player->Rotation(), facing) << "nor turns";
    EXPECT_EQ(XSpeed(), 0.0f) << "nor plays the run";
    EXPECT_TRUE(movement->isMoving) << "keeps its last value while frozen";
    EXPECT_FALSE(body->UseGravity());

    Step(4);
    EXPECT_TRUE(movement->CanMove());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_GT(PlayerPosition().z, frozenAt.z) << "runs on up without lifting the finger";
    EXPECT_LT(PlayerPosition().y, frozenAt.y) << "and falls again";
    EXPECT_GT(XSpeed(), 0.0f);
}

TEST_F(PlayerMovementTest, ALaterStopReplacesTheEndAndEveryStopRestoresGravityOnItsOwnTime) {
    StartOnFloor();
    Steer({150.0f, 0.0f});

    movement->StopMovement(0.3f);
    Step(Frames(0.2f));
    movement->StopMovement(1.0f);  // ends later than the first
    Step(Frames(0.2f));
    EXPECT_FALSE(movement->CanMove());
    EXPECT_TRUE(body->UseGravity()) << "the first stop's restore has run";

    movement->StopMovement(0.1f);  // ends earlier than the running one: it wins
    Step(Frames(0.15f));
    EXPECT_TRUE(movement->CanMove());
    const float x = PlayerPosition().x;
    Step(10);
    EXPECT_GT(PlayerPosition().x, x);
}

// --- turning --------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, TheDefaultRotationSpeedTurnsAtOnceInOnePhysicsStep) {
    StartOnFloor();
    movement->SetEnabled(false);  // only the physics-step turn may act here
    ASSERT_LT(TurnLeft(*player, {0.0f, 0.0f, 1.0f}), 0.01f);
    Steer({-150.0f, 0.0f});
    Step();  // two frames hold at least one physics step
    EXPECT_LT(TurnLeft(*player, {-1.0f, 0.0f, 0.0f}), 0.01f);
}

TEST_F(PlayerMovementTest, ALowerRotationSpeedTurnsGraduallyEachPhysicsStep) {
    rotationSpeed = 5.0f;  // 0.02 s x 5: a tenth of the remaining turn per step
    StartOnFloor();
    movement->SetEnabled(false);
    Steer({150.0f, 0.0f});
    Step();  // one to three steps: 81, 73 or 66 degrees left
    const float left = TurnLeft(*player, {1.0f, 0.0f, 0.0f});
    EXPECT_GT(left, 60.0f);
    EXPECT_LT(left, 89.0f);
    Step(Frames(2.0f));
    EXPECT_LT(TurnLeft(*player, {1.0f, 0.0f, 0.0f}), 0.5f);
}

// --- falling ----------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, ThePlayerFallsWithThePhysicsGravityAndLandsOnTheFloor) {
    gravity = {0.0f, -20.0f, 0.0f};
    playerStart = {0.0f, 4.0f, 0.0f};
    Start();
    EXPECT_EQ(movement->gravityValue, -20.0f);
    Step();
    const float y0 = PlayerPosition().y;
    const float v0 = movement->playerVelocity.y;
    Step(10);
    // Velocity first, then the move: after n frames the drop is v0 n dt + g dt^2 n(n+1)/2.
    EXPECT_NEAR(movement->playerVelocity.y, v0 - 20.0f * 10 * kFrame, 1e-4f);
    EXPECT_NEAR(PlayerPosition().y, y0 + v0 * 10 * kFrame - 20.0f * kFrame * kFrame * 55, 1e-3f);

    Step(Frames(1.0f));
    EXPECT_NEAR(PlayerPosition().y, kStandingY, 0.02f) << "on the floor";
    EXPECT_TRUE(controller->IsGrounded());
    // Reset on the ground each frame, then one frame of gravity: it never builds up.
    EXPECT_NEAR(movement->playerVelocity.y, -20.0f * kFrame, 1e-4f);
    EXPECT_EQ(movement->playerVelocity.x, 0.0f);
    EXPECT_EQ(movement->playerVelocity.z, 0.0f);
}

// --- animation -----------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, TheRunAnimationGetsTheNormalisedSpeedWhileRunning) {
    StartOnFloor();
    speed->SetSpeed(6.5f);  // halfway from 3 to 10: 0.1 + 0.9 / 2
    EXPECT_EQ(XSpeed(), 0.0f);
    Steer({20.0f, 0.0f});
    EXPECT_FLOAT_EQ(XSpeed(), 0.55f);
    const glm::vec3 from = PlayerPosition();
    Step(60);
    EXPECT_NEAR(PlayerPosition().x - from.x, 6.5f, 0.02f) << "and runs at that speed";
    Release();
    EXPECT_EQ(XSpeed(), 0.0f);
}

// --- keys
// -------------------------------------------------------------------------------------------

struct KeysCase {
    const char* name;
    std::vector<Key> keys;
    glm::vec3 direction;
};

void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysTest : public PlayerMovementTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeysTest, HeldKeysSteerThroughTheJoysticksDirection) {
    StartOnFloor();
    for (Key key : GetParam().keys) {
        Input::FeedKeyDown(key);
    }
    Step();
    ExpectNear(joystick->Direction(), GetParam().direction, 1e-5f);
    const glm::vec3 from = PlayerPosition();
    Step(30);
    ExpectNear(PlayerPosition() - from, GetParam().direction * 1.5f, 0.01f);
    EXPECT_EQ(movement->isMoving, glm::length(GetParam().direction) > 0.0f);

    for (Key key : GetParam().keys) {
        Input::FeedKeyUp(key);
    }
    Step();
    EXPECT_EQ(joystick->Direction(), glm::vec3(0.0f));
    EXPECT_FALSE(movement->isMoving);
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeysTest,
    ::testing::Values(
        KeysCase{"Right", {Key::Right}, {1.0f, 0.0f, 0.0f}},
        KeysCase{"D", {Key::D}, {1.0f, 0.0f, 0.0f}}, KeysCase{"Up", {Key::Up}, {0.0f, 0.0f, 1.0f}},
        KeysCase{"S", {Key::S}, {0.0f, 0.0f, -1.0f}},
        KeysCase{"Left", {Key::Left}, {-1.0f, 0.0f, 0.0f}},
        KeysCase{"WAndA", {Key::W, Key::A}, {-kDiagonal, 0.0f, kDiagonal}},
        KeysCase{"DownAndRightArrows", {Key::Down, Key::Right}, {kDiagonal, 0.0f, -kDiagonal}},
        KeysCase{"LeftAndDCancel", {Key::Left, Key::D}, {0.0f, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

TEST_F(PlayerMovementTest, AFingerOnTheScreenWinsOverHeldKeys) {
    StartOnFloor();
    Input::FeedKeyDown(Key::D);
    Step(5);
    Steer({0.0f, 150.0f});
    const glm::vec3 from = PlayerPosition();
    Step(30);
    ExpectNear(PlayerPosition() - from, {0.0f, 0.0f, 1.5f}, 0.01f);
    EXPECT_LT(TurnLeft(*player, {0.0f, 0.0f, 1.0f}), 0.5f);

    Release();  // the key is still held: back to it at once
    const glm::vec3 released = PlayerPosition();
    Step(30);
    ExpectNear(PlayerPosition() - released, {1.5f, 0.0f, 0.0f}, 0.01f);
}

// The keys go quiet where a finger could not steer: with the touch input switched off (the
// inventory room does that) and while a screen field takes the typing.
TEST_F(PlayerMovementTest, HeldKeysAreIgnoredWhileTouchesCannotSteerOrAFieldTakesTheTyping) {
    StartOnFloor();
    Input::FeedKeyDown(Key::D);
    Step();
    ASSERT_EQ(joystick->Direction(), glm::vec3(1.0f, 0.0f, 0.0f));

    input->Object().SetActive(false);
    Step();
    EXPECT_EQ(joystick->Direction(), glm::vec3(0.0f));
    input->Object().SetActive(true);
    Step();
    EXPECT_EQ(joystick->Direction(), glm::vec3(1.0f, 0.0f, 0.0f));

    engine::SceneObject& field = app->GetWorld().CreateObject("Field", &input->Object());
    engine::RectTransform::Of(field).SetSizeDelta({200.0f, 60.0f});
    engine::UiEventSystem::SetFocus(field.AddBehaviour<engine::InputField>());
    Step();
    EXPECT_EQ(joystick->Direction(), glm::vec3(0.0f));
    engine::UiEventSystem::ClearFocus();
    Step();
    EXPECT_EQ(joystick->Direction(), glm::vec3(1.0f, 0.0f, 0.0f));
    Input::FeedKeyUp(Key::D);
}

// --- the joystick's switch and lifetime
// ------------------------------------------------------------------

class HiddenJoystickTest : public PlayerMovementTest {
protected:
    HiddenJoystickTest() { joystickEnabled = false; }
};

TEST_F(HiddenJoystickTest, AJoystickSwitchedOffIsHiddenButTouchesStillSteer) {
    StartOnFloor();
    EXPECT_FALSE(joystickObject->ActiveSelf());
    joystick->Enable(false);  // a repeated call must not register the tap handler twice
    Steer({0.0f, -150.0f});
    const glm::vec3 from = PlayerPosition();
    Step(30);
    ExpectNear(PlayerPosition() - from, {0.0f, 0.0f, -1.5f}, 0.01f);
    Release();
    // One tap handler came back on release; two would leave one behind after a removal.
    EXPECT_FALSE(input->OnTapEv.Empty());
    joystick->Enable(true);
    EXPECT_TRUE(joystickObject->ActiveSelf());
    EXPECT_EQ(engine::Log::Errors().size(), 0u);
}

TEST_F(PlayerMovementTest, ADestroyedJoystickLeavesNothingOnTheSurvivingTouchInput) {
    StartOnFloor();
    Steer({50.0f, 0.0f});  // mid-press: the release and drag handlers are registered
    ASSERT_FALSE(input->OnReleaseEv.Empty());
    app->GetWorld().Destroy(*joystickObject);
    Step();
    EXPECT_TRUE(input->OnTapEv.Empty());
    EXPECT_TRUE(input->OnReleaseEv.Empty());
    EXPECT_TRUE(input->OnDragEv.Empty());
    Release();
    // The player's behaviours let go of it too: no steering, no crash.
    const glm::vec3 at = PlayerPosition();
    Step(10);
    ExpectNear(PlayerPosition(), at, 1e-4f);
    EXPECT_FALSE(movement->isMoving);
}

// --- warp
// --------------------------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, AWarpMovesAfterTwoFrameWaitsLeavingNoStreakAndTheColliderOffForAFrame) {
    StartOnFloor();
    Input::FeedKeyDown(Key::D);
    Step(30);  // a trail behind the runner
    Input::FeedKeyUp(Key::D);
    Step();
    ASSERT_GT(trail->Points().size(), 3u);
    const glm::vec3 start = PlayerPosition();
    const glm::vec3 target(-30.0f, kStandingY, 12.0f);

    movement->Warp(target);
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_FALSE(controller->Enabled());
    Step();
    ExpectNear(PlayerPosition(), start, 1e-4f, "not yet moved");
    Step();
    ExpectNear(PlayerPosition(), target, 1e-4f, "moved after two frame waits");
    EXPECT_FALSE(controller->Enabled()) << "still off in the frame of the move";
    for (const engine::TrailPoint& point : trail->Points()) {
        EXPECT_LT(glm::distance(point.position, target), 0.01f) << "no point left behind";
    }
    EXPECT_NE(player->LocalScale(), glm::vec3(1.0f)) << "the arrival punch is playing";
    Step();
    EXPECT_TRUE(controller->Enabled()) << "back one frame after the move";
    Step(Frames(0.3f));
    ExpectNear(PlayerPosition(), target, 0.02f, "the controller goes on from the new place");
    EXPECT_EQ(player->LocalScale(), glm::vec3(1.0f)) << "the punch ends where it began";
}

// The portal freezes the runner with the finger still down, so the dust is still on when the
// runner jumps to another area: the jump must lay none along the way.
TEST_F(PlayerMovementTest, AWarpWithTheRunnerStillKickingUpDustLeavesNoDustAlongTheJump) {
    StartOnFloor();
    Input::FeedKeyDown(Key::D);
    Step(30);
    ASSERT_GT(trailParticles->ParticleCount(), 0);
    const glm::vec3 target(-30.0f, kStandingY, 12.0f);
    movement->StopMovement(1.0f);
    movement->Warp(target);
    Step(4);
    Input::FeedKeyUp(Key::D);
    for (const engine::Particle& p : trailParticles->Particles()) {
        EXPECT_LT(glm::distance(p.position, target), 2.0f) << "a grain between the two places";
    }
}

// The hint says to tap and drag; a player on the keys never drags, and the hint must go too.
TEST_F(PlayerMovementTest, RunningOnTheKeysHidesTheTapToStartHintLikeADrag) {
    SceneObject* hint = nullptr;
    extra = [&hint, this](engine::World& world) {
        hint = &world.CreateObject("TapToStart");
        root->tapToStart = hint;
    };
    StartOnFloor();
    Input::FeedKeyDown(Key::W);
    Step(Frames(0.5f));
    Input::FeedKeyUp(Key::W);
    ASSERT_TRUE(hint->ActiveSelf());
    Step(Frames(2.0f));
    EXPECT_FALSE(hint->ActiveSelf());
}

// --- camera
// ------------------------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, TheFollowCameraStandsAtItsPlaceFromTheStart) {
    playerStart = {4.0f, kStandingY, -2.0f};
    Start();  // creation only: no frame has run
    ExpectNear(rig->Position(), playerStart + kCameraOffset, 1e-5f);
    EXPECT_EQ(followCamera->Target(), player);
}

}  // namespace
}  // namespace player_test
