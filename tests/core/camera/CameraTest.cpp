/*
 * Checks quaternion smoothing on its own, then a follow camera and a debug camera inside a running
 * app. Both cameras take their extra position, rotation and field of view from a fake offsets
 * holder, which a test changes either silently through its fields or with a notification through
 * its setters. The fixtures build the objects and wire the lens by hand; frames advance only when
 * a test steps the app. The follow camera is stepped once by its fixture and then needs Init,
 * while the debug camera takes its base pose on its first frame.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/camera/DebugCamera.h"
#include "core/camera/IMainCameraOffsets.h"
#include "core/camera/QuaternionUtil.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/timing/UpdateService.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/render/Camera.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::SceneObject;

// Stands in for the debug menu's holder of the main-camera offsets, with open setters.
class FakeOffsets : public engine::Behaviour, public IMainCameraOffsets {
public:
    // Passed twice, as the behaviour and as the interface. Once this object is destroyed,
    // Current() is expected to return null.
    void OnCreate() override { IMainCameraOffsets::Attach(*this, *this); }

    glm::vec3 MainCameraOffsetPosition() const override { return position; }
    glm::vec3 MainCameraOffsetRotation() const override { return rotation; }
    float MainCameraOffsetFOV() const override { return fov; }
    engine::CallbackList<glm::vec3>& MainPositionChanged() override { return onPosition; }
    engine::CallbackList<glm::vec3>& MainRotationChanged() override { return onRotation; }
    engine::CallbackList<float>& MainFOVChanged() override { return onFov; }

    // The setters store before they raise, so a listener that reads the getter during the callback
    // sees the new value.
    void SetPosition(glm::vec3 v) {
        position = v;
        onPosition.Raise(v);
    }
    void SetRotation(glm::vec3 v) {
        rotation = v;
        onRotation.Raise(v);
    }
    void SetFov(float v) {
        fov = v;
        onFov.Raise(v);
    }

    // Public so that a test can change an offset without raising its callback, which shows whether
    // a camera reads the current value by itself.
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float fov = 0.0f;
    engine::CallbackList<glm::vec3> onPosition;
    engine::CallbackList<glm::vec3> onRotation;
    engine::CallbackList<float> onFov;
};

// The rotation angle between two rotations, in radians; precise for small angles too.
float Angle(const glm::quat& a, const glm::quat& b) {
    // Normalized first because the conjugate is the inverse only for unit quaternions.
    const glm::quat relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(glm::vec3(relative.x, relative.y, relative.z));
    // The vector part's length is the sine of half the angle and w is its cosine. A 20-degree turn
    // gives about 0.174 and 0.985, hence 0.349 radians. Dropping the sign of w makes q and -q,
    // which are the same rotation, measure alike.
    return 2.0f * std::atan2(sine, std::fabs(relative.w));
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(QuaternionUtilTest, AZeroLengthFrameChangesNothing) {
    const glm::quat rotation = engine::QuatFromEuler({10, 20, 0});
    // Starts non-zero so that a derivative wrongly reset to zero would be noticed.
    glm::quat derivative = engine::QuatFromXYZW(0.1f, 0.2f, 0.3f, 0.4f);
    const glm::quat result = QuaternionUtil::SmoothDamp(rotation, engine::QuatFromEuler({0, 90, 0}),
                                                        derivative, 1.0f, 0.0f);
    EXPECT_EQ(engine::QuatToVec4(result), engine::QuatToVec4(rotation));
    EXPECT_EQ(engine::QuatToVec4(derivative), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(QuaternionUtilTest, ConvergesOnTheTargetAlongUnitQuaternions) {
    glm::quat rotation = engine::QuatFromEuler({0, 0, 0});
    const glm::quat target = engine::QuatFromEuler({30, 120, 0});
    glm::quat derivative = engine::QuatFromXYZW(0, 0, 0, 0);
    float previous = Angle(rotation, target);
    // 600 frames of 1/60 s are ten seconds, ten times the smooth time of 1.
    for (int frame = 0; frame < 600; ++frame) {
        rotation = QuaternionUtil::SmoothDamp(rotation, target, derivative, 1.0f, 1.0f / 60.0f);
        ASSERT_NEAR(glm::length(engine::QuatToVec4(rotation)), 1.0f, 1e-4f);
        const float angle = Angle(rotation, target);
        // The angle may not grow from one frame to the next, so overshooting fails too; the small
        // slack only absorbs rounding.
        ASSERT_LE(angle, previous + 1e-5f) << "frame " << frame;
        previous = angle;
    }
    EXPECT_LT(previous, 0.01f);
}

TEST(QuaternionUtilTest, ATargetOnTheFarSideOfTheSphereIsApproachedTheShortWay) {
    // The same 20-degree turn written with w < 0: four-component distance near 2, rotation
    // distance 20 degrees. Taken literally it would swing through a full turn.
    const glm::quat near = engine::QuatFromEuler({0, 20, 0});
    const glm::quat far = engine::QuatFromXYZW(-near.x, -near.y, -near.z, -near.w);
    glm::quat rotation = engine::QuatFromEuler({0, 0, 0});
    glm::quat derivative = engine::QuatFromXYZW(0, 0, 0, 0);
    for (int frame = 0; frame < 600; ++frame) {
        rotation = QuaternionUtil::SmoothDamp(rotation, far, derivative, 1.0f, 1.0f / 60.0f);
        // Measuring against near works for far as well, since Angle ignores the sign. The start is
        // 20 degrees away, so going the long way round would break this bound.
        ASSERT_LE(Angle(rotation, near), glm::radians(20.0f) + 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(Angle(rotation, near), 0.01f);
}

class FollowCameraTest : public ::testing::Test {
protected:
    // The lens is a child of the rig, so moving the rig carries it along. The closing step runs
    // one frame before the test body calls Init.
    FollowCameraTest() {
        engine::World& world = app.GetWorld();
        world.CreateObject("Services").AddBehaviour<UpdateService>();
        offsets = &world.CreateObject("Debug").AddBehaviour<FakeOffsets>();
        target = &world.CreateObject("Player");
        target->SetPosition({1, 0, 2});
        SceneObject& rig = world.CreateObject("Rig");
        lens = &world.CreateObject("Lens", &rig).AddBehaviour<engine::Camera>();
        follow = &rig.AddBehaviour<SimpleFollowCamera>();
        follow->camera = lens;
        follow->customPositionOffset = {0, 8, -6};
        follow->customRotationOffset = {40, 0, 0};
        follow->customFovOffset = 50.0f;
        follow->smoothTime = 0.3f;
        app.Step(1);
    }

    SceneObject& Rig() { return follow->Object(); }
    // FinalPositionOffset is a world position with the target already added: (1, 0, 2) plus (0, 8,
    // -6) gives (1, 8, -4).
    float DistanceToRest() { return glm::length(Rig().Position() - follow->FinalPositionOffset()); }

    // Declared before app, so it is built first and destroyed last, spanning the app's whole life.
    const QuietLog quiet;
    engine::App app;
    FakeOffsets* offsets = nullptr;
    SceneObject* target = nullptr;
    engine::Camera* lens = nullptr;
    SimpleFollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, AnInstantInitPutsTheRigAtItsFinalPoseAtOnce) {
    offsets->fov = 5.0f;
    offsets->position = {0, 1, 0};
    follow->Init(*target, true);
    // Target (1, 0, 2) + custom (0, 8, -6) + debug (0, 1, 0). The debug fields were set without a
    // callback, so Init has to read them itself.
    EXPECT_EQ(Rig().Position(), glm::vec3(1, 9, -4));
    EXPECT_LT(Angle(Rig().Rotation(), engine::QuatFromEuler({40, 0, 0})), 1e-4f);
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 55.0f);
}

TEST_F(FollowCameraTest, LagsBehindAMovingTargetAndClosesIn) {
    follow->Init(*target, true);
    app.Step(1);
    target->SetPosition({1, 0, 12});
    app.Step(1);
    // The target jumped 10 units along z, so the rig starts 10 from rest and may cover less than 2
    // of them in this frame.
    const float afterOneFrame = DistanceToRest();
    EXPECT_GT(afterOneFrame, 8.0f) << "the rig eases, it does not jump";
    EXPECT_LT(afterOneFrame, 10.0f);

    // The target keeps running along z; the rig trails it by a steady, small lag.
    for (int frame = 0; frame < 120; ++frame) {
        target->SetPosition(target->Position() + glm::vec3(0, 0, 0.1f));
        app.Step(1);
    }
    // At 0.1 units a frame, this allows a lag of at most 25 frames of travel.
    EXPECT_LT(DistanceToRest(), 2.5f);
    // Then it stops, and the rig settles on its resting place.
    app.Step(120);
    EXPECT_LT(DistanceToRest(), 0.01f);
}

TEST_F(FollowCameraTest, AZeroLengthFrameLeavesThePoseAsItIsWithoutNaN) {
    follow->Init(*target, true);
    target->SetPosition({4, 0, 9});
    const glm::vec3 before = Rig().Position();
    app.RunFrame(0.0f);
    EXPECT_EQ(Rig().Position(), before);
    EXPECT_TRUE(IsFinite(Rig().Position()));
    EXPECT_TRUE(std::isfinite(lens->FieldOfView()));
    // An ordinary frame follows to show that the zero-length one left no NaN in the smoothing
    // state and that following still works.
    app.Step(1);
    EXPECT_TRUE(IsFinite(Rig().Position()));
    EXPECT_NE(Rig().Position(), before);
}

TEST_F(FollowCameraTest, TheDebugOffsetsMoveTheRestingPlaceAndTheShiftIsSmoothed) {
    follow->Init(*target, true);
    app.Step(5);
    const glm::vec3 before = Rig().Position();
    offsets->SetPosition({0, 0, 3});
    offsets->SetFov(10.0f);
    offsets->SetRotation({0, 15, 0});
    app.Step(1);
    // The resting place moved 3 units, and more than 1 must remain after a single frame.
    EXPECT_GT(glm::length(Rig().Position() - (before + glm::vec3(0, 0, 3))), 1.0f)
        << "the shift is eased in, not applied at once";
    app.Step(600);
    EXPECT_LT(glm::length(Rig().Position() - (before + glm::vec3(0, 0, 3))), 0.01f);
    EXPECT_NEAR(lens->FieldOfView(), 60.0f, 0.05f);
    EXPECT_LT(Angle(Rig().Rotation(), engine::QuatFromEuler({40, 15, 0})), 0.01f);
}

TEST_F(FollowCameraTest, ASecondInitReplacesTheFirstAndStopEndsFollowing) {
    follow->Init(*target, true);
    follow->Init(*target, false);
    // A single Stop has to be enough: had the second Init added a step beside the first, one would
    // still move the rig.
    follow->Stop();
    const glm::vec3 before = Rig().Position();
    target->SetPosition({10, 0, 10});
    app.Step(30);
    EXPECT_EQ(Rig().Position(), before) << "no follow step may be left registered";
}

TEST_F(FollowCameraTest, WithoutAHolderTheOffsetsReadZero) {
    app.GetWorld().Destroy(offsets->Object());
    // Stepped before the check, so that a removal put off until the frame runs has happened. The
    // offsets pointer must not be used from here on.
    app.Step(1);
    EXPECT_EQ(IMainCameraOffsets::Current(), nullptr);
    follow->Init(*target, true);
    EXPECT_EQ(Rig().Position(), glm::vec3(1, 8, -4));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 50.0f);
}

class DebugCameraTest : public ::testing::Test {
protected:
    // No step is taken here, so a test can set offsets before the first frame. The camera must be
    // assigned by then, because that frame captures the pose.
    DebugCameraTest() {
        engine::World& world = app.GetWorld();
        offsets = &world.CreateObject("Debug").AddBehaviour<FakeOffsets>();
        SceneObject& object = world.CreateObject("RoomCamera");
        object.SetPosition({2, 3, 4});
        object.SetEulerAngles({30, 45, 0});
        lens = &object.AddBehaviour<engine::Camera>();
        lens->SetFieldOfView(40.0f);
        debugCamera = &object.AddBehaviour<DebugCamera>();
        debugCamera->camera = lens;
    }

    SceneObject& Pose() { return lens->Object(); }

    const QuietLog quiet;
    engine::App app;
    FakeOffsets* offsets = nullptr;
    engine::Camera* lens = nullptr;
    DebugCamera* debugCamera = nullptr;
};

TEST_F(DebugCameraTest, CapturesItsPoseOnTheFirstFrameAndAppliesTheCurrentOffsets) {
    offsets->position = {1, 0, 0};
    offsets->rotation = {0, 10, 0};
    offsets->fov = 5.0f;
    app.Step(1);
    EXPECT_EQ(DebugCamera::Instance.Get(), debugCamera);
    // The captured pose stays free of offsets; only the object's own pose carries them, here (2,
    // 3, 4) + (1, 0, 0).
    EXPECT_EQ(debugCamera->OriginalPos(), glm::vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(debugCamera->OriginalFov(), 40.0f);
    EXPECT_EQ(Pose().Position(), glm::vec3(3, 3, 4));
    EXPECT_LT(Angle(Pose().Rotation(), engine::QuatFromEuler({30, 55, 0})), 1e-4f);
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 45.0f);
}

TEST_F(DebugCameraTest, OffsetsApplyToTheCapturedPoseAndNeverAddUp) {
    app.Step(1);
    offsets->SetPosition({1, 0, 0});
    offsets->SetPosition({0, 2, 0});
    // The second offset replaces the first; adding both would give (3, 5, 4). No frame runs in
    // between, so the callback itself must apply it.
    EXPECT_EQ(Pose().Position(), glm::vec3(2, 5, 4));
    offsets->SetRotation({0, 5, 0});
    offsets->SetRotation({10, 0, 0});
    EXPECT_LT(Angle(Pose().Rotation(), engine::QuatFromEuler({40, 45, 0})), 1e-4f);
    offsets->SetFov(-3.0f);
    offsets->SetFov(2.0f);
    // 40 + 2; accumulated offsets would give 39.
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 42.0f);
}

TEST_F(DebugCameraTest, DestroyedItStopsListening) {
    app.Step(1);
    app.GetWorld().Destroy(debugCamera->Object());
    app.Step(1);
    // The holder outlives the camera, so a listener left in one of its three lists would be called
    // for a destroyed object.
    EXPECT_EQ(offsets->onPosition.Count() + offsets->onRotation.Count() + offsets->onFov.Count(),
              0);
}

}  // namespace
