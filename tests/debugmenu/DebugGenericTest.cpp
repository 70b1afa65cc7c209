#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/camera/DebugCamera.h"
#include "core/camera/IMainCameraOffsets.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/timing/UpdateService.h"
#include "debugmenu/pages/DebugGeneric.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"

namespace {

using ::testing::ElementsAre;

// Plays the camera page's "Main Camera" item, the only writer of the offsets.
class CameraPageStandIn : public DebugGeneric {
public:
    using DebugGeneric::SetMainCameraOffsetFOV;
    using DebugGeneric::SetMainCameraOffsetPosition;
    using DebugGeneric::SetMainCameraOffsetRotation;
};

class DebugGenericTest : public ::testing::Test {
protected:
    DebugGenericTest() {
        app.GetWorld().CreateObject("Services").AddBehaviour<UpdateService>();
        debugGeneric = &app.GetWorld().CreateObject("DebugMenu").AddBehaviour<CameraPageStandIn>();
    }

    engine::App app;
    // Owned by the world, so it must not be used once its object has been destroyed.
    CameraPageStandIn* debugGeneric = nullptr;
};

// One counter serves the three lists, so a call from any of them during the three frames fails the
// test.
TEST_F(DebugGenericTest, StartsAtZeroWithNothingRaisedAndIsTheCamerasHolder) {
    int raised = 0;
    debugGeneric->OnMainPositionChanged.Add([&raised](glm::vec3) { ++raised; });
    debugGeneric->OnMainRotationChanged.Add([&raised](glm::vec3) { ++raised; });
    debugGeneric->OnMainFOVChanged.Add([&raised](float) { ++raised; });
    app.Step(3);
    EXPECT_EQ(DebugGeneric::Instance.Get(), debugGeneric);
    EXPECT_EQ(IMainCameraOffsets::Current(), debugGeneric);
    EXPECT_EQ(debugGeneric->MainCameraOffsetPosition(), glm::vec3(0.0f));
    EXPECT_EQ(debugGeneric->MainCameraOffsetRotation(), glm::vec3(0.0f));
    EXPECT_EQ(debugGeneric->MainCameraOffsetFOV(), 0.0f);
    EXPECT_EQ(raised, 0);
}

TEST_F(DebugGenericTest, EachChangeIsStoredBeforeItsListHearsItOnce) {
    std::vector<float> heard;
    std::vector<float> storedWhenHeard;
    // Reads the offset back through Instance while the callback runs, which shows that the new
    // value can already be seen by a listener.
    debugGeneric->OnMainFOVChanged.Add([&](float fov) {
        heard.push_back(fov);
        storedWhenHeard.push_back(DebugGeneric::Instance->MainCameraOffsetFOV());
    });
    debugGeneric->SetMainCameraOffsetFOV(4.0f);
    debugGeneric->SetMainCameraOffsetFOV(-2.5f);
    // Setting the same value again is still announced: there is no check for an unchanged value,
    // so listeners must cope with repeats.
    debugGeneric->SetMainCameraOffsetFOV(-2.5f);
    EXPECT_THAT(heard, ElementsAre(4.0f, -2.5f, -2.5f));
    EXPECT_EQ(storedWhenHeard, heard);

    glm::vec3 position{0.0f};
    debugGeneric->OnMainPositionChanged.Add([&position](glm::vec3 p) { position = p; });
    debugGeneric->SetMainCameraOffsetPosition({1, 2, 3});
    EXPECT_EQ(position, glm::vec3(1, 2, 3));
    EXPECT_EQ(debugGeneric->MainCameraOffsetPosition(), glm::vec3(1, 2, 3));
    debugGeneric->SetMainCameraOffsetRotation({0, 90, 0});
    EXPECT_EQ(debugGeneric->MainCameraOffsetRotation(), glm::vec3(0, 90, 0));
}

TEST_F(DebugGenericTest, TheCamerasReadAndFollowItsOffsets) {
    engine::World& world = app.GetWorld();
    engine::SceneObject& player = world.CreateObject("Player");
    engine::SceneObject& rig = world.CreateObject("Rig");
    auto& follow = rig.AddBehaviour<SimpleFollowCamera>();
    follow.camera = &rig.AddBehaviour<engine::Camera>();
    follow.customPositionOffset = {0, 5, -5};
    engine::SceneObject& fixed = world.CreateObject("FixedCamera");
    auto& debugCamera = fixed.AddBehaviour<DebugCamera>();
    debugCamera.camera = &fixed.AddBehaviour<engine::Camera>();
    app.Step(1);

    debugGeneric->SetMainCameraOffsetPosition({0, 1, 0});
    // The fixed camera stands at the origin and moves as soon as the offset changes, with no frame
    // stepped in between.
    EXPECT_EQ(fixed.Position(), glm::vec3(0, 1, 0));
    follow.Init(player, true);
    // The follow camera adds both offsets when it is placed: (0, 5, -5) + (0, 1, 0) = (0, 6, -5).
    EXPECT_EQ(rig.Position(), glm::vec3(0, 6, -5));

    // Gone with its scene, it leaves the cameras reading zero offsets.
    world.Destroy(debugGeneric->Object());
    // The holder goes at the end of the frame, so the checks have to wait for this step.
    // Afterwards the follow camera's offset is its custom one alone.
    app.Step(1);
    EXPECT_EQ(IMainCameraOffsets::Current(), nullptr);
    EXPECT_EQ(follow.FinalPositionOffset(), glm::vec3(0, 5, -5));
}

}  // namespace
