/*
 * Drives the debug menu's camera item, mostly through direct calls and in the last test through
 * clicks on its buttons. SetUp starts the app before each test, and Camera() builds an item whose
 * three callbacks append to the fixture's vectors. The tests then compare the places where a
 * change must show: the item's offsets, its row text, the preference store and the reported
 * values. Frames are run by hand, so the length of a hold is exact and no real time is involved.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "debugmenu/items/EasyDebugCamera.h"
#include "engine/ui/Text.h"
#include "tests/debugmenu/DebugMenuFixture.h"

namespace debugtest {
namespace {

using glm::vec3;
using ::testing::ElementsAre;

class EasyDebugCameraTest : public DebugMenuFixture {
protected:
    void SetUp() override { Start(); }

    // A camera item whose reports land in the three vectors.
    EasyDebugCamera& Camera(const char* description, bool bottom = false) {
        // The callbacks capture the fixture, so all items made in one test append to the same
        // three vectors. A test that wants only the latest reports clears the vector first.
        return Factory().CreateCameraDebug(
            NewPage(), description, [this](vec3 p) { positions.push_back(p); },
            [this](vec3 r) { rotations.push_back(r); }, [this](float f) { fovs.push_back(f); },
            bottom);
    }
    // Holds a control for a second of frames.
    void HoldForASecond(EasyDebugCamera& camera, int code, int framesPerSecond) {
        for (int i = 0; i < framesPerSecond; ++i) {
            // The frame comes before the move, and the frame lengths add up to one second: 30
            // frames of 1/30 s or 144 of 1/144 s.
            app->RunFrame(1.0f / static_cast<float>(framesPerSecond));
            camera.Move(code);
        }
    }

    std::vector<vec3> positions;
    std::vector<vec3> rotations;
    std::vector<float> fovs;
};

TEST_F(EasyDebugCameraTest, ANewItemReportsZerosAndItsKeysFollowTheDescription) {
    EasyDebugCamera& camera = Camera("Main Camera");
    EXPECT_THAT(positions, ElementsAre(vec3(0.0f)));
    EXPECT_THAT(rotations, ElementsAre(vec3(0.0f)));
    EXPECT_THAT(fovs, ElementsAre(0.0f));
    EXPECT_EQ(camera.Fov->GetText(), "00.00");
    EXPECT_EQ(camera.Position->GetText(), "(0.00, 0.00, 0.00)");
    // Creating an item only reads the store; keys appear once a value changes.
    EXPECT_FALSE(store.HasKey("DebugCameraMain CameraCamPositionX"));

    camera.UpdateValue({1.5f, 2.0f, -3.0f}, {10.0f, 20.0f, 30.0f}, 4.0f);
    const struct {
        const char* key;
        float value;
    } keys[] = {{"DebugCameraMain CameraCamPositionX", 1.5f},
                {"DebugCameraMain CameraCamPositionY", 2.0f},
                {"DebugCameraMain CameraCamPositionZ", -3.0f},
                {"DebugCameraMain CameraCamRotationX", 10.0f},
                {"DebugCameraMain CameraCamRotationY", 20.0f},
                {"DebugCameraMain CameraCamRotationZ", 30.0f},
                {"DebugCameraMain CameraCamFOV", 4.0f}};
    for (const auto& k : keys) {
        // The fallback of -99 matches none of the expected values, so a missing key fails here.
        EXPECT_EQ(store.GetFloat(k.key, -99.0f), k.value) << k.key;
    }

    // A second item with the same description shares the keys and reports them on load.
    positions.clear();
    Camera("Main Camera");
    EXPECT_THAT(positions, ElementsAre(vec3(1.5f, 2.0f, -3.0f)));
    // The short form loads with no description at all.
    store.SetFloat("DebugCameraCamFOV", 7.0f);
    // With nothing between prefix and suffix the key is plain "DebugCameraCamFOV". No callbacks
    // are passed either, so loading has to work without them.
    EXPECT_EQ(Factory().CreateCameraDebug(NewPage()).CameraOffsetFOV(), 7.0f);
}

TEST_F(EasyDebugCameraTest, HeldMovesGoByTheSecondAtAnyFrameRateAndBothWaysAlike) {
    EasyDebugCamera& camera = Camera("Rig");
    for (const int fps : {30, 60, 144}) {
        camera.ResetPosition();
        HoldForASecond(camera, 5, fps);
        // The tolerance absorbs the rounding of many small float steps; at 60 frames each one is
        // 5/60.
        EXPECT_NEAR(camera.CameraOffsetPosition().z, 5.0f, 1e-4f) << fps;
        HoldForASecond(camera, 6, fps);
        EXPECT_NEAR(camera.CameraOffsetPosition().z, 0.0f, 1e-4f) << fps;
    }
    HoldForASecond(camera, 1, 60);
    HoldForASecond(camera, 2, 60);
    EXPECT_NEAR(camera.CameraOffsetPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.CameraOffsetPosition().x, 5.0f, 1e-4f);
    // Written out because HoldForASecond only calls Move. Sixty steps make one second, which turns
    // the camera by 25.
    for (int i = 0; i < 60; ++i) {
        app->RunFrame(1.0f / 60.0f);
        camera.Rotate(3);
    }
    EXPECT_NEAR(camera.CameraOffsetRotation().y, 25.0f, 1e-3f);

    // A code outside the table changes nothing, yet saves and reports.
    positions.clear();
    // The earlier moves already stored this key; deleting it makes its return proof that Move(9)
    // saved.
    store.DeleteKey("DebugCameraRigCamPositionX");
    camera.Move(9);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], camera.CameraOffsetPosition());
    EXPECT_TRUE(store.HasKey("DebugCameraRigCamPositionX"));
    EXPECT_EQ(camera.Position->GetText(), "(5.00, 5.00, 0.00)");
}

TEST_F(EasyDebugCameraTest, ZoomStepsAreClampedButPastedValuesAreNot) {
    EasyDebugCamera& camera = Camera("Zoom");
    // A step is 0.1, so 300 steps come to about -30 with rounding error. The extra one runs into
    // the limit, which allows the exact comparison below.
    for (int i = 0; i < 301; ++i) {
        camera.DoZoom(true);
    }
    EXPECT_EQ(camera.CameraOffsetFOV(), -30.0f);
    EXPECT_EQ(camera.Fov->GetText(), "-30");
    camera.DoZoom(false);
    EXPECT_EQ(camera.Fov->GetText(), "-29.9");

    camera.UpdateValue(vec3(0.0f), vec3(0.0f), 45.0f);
    // A value set through UpdateValue is shown with two decimals, unlike the "-30" and "-29.9"
    // written by zoom steps.
    EXPECT_EQ(camera.Fov->GetText(), "45.00");
    EXPECT_EQ(fovs.back(), 45.0f);
    camera.DoZoom(false);
    // The clamp applies to the result of the step: 45 plus 0.1 is cut to 30.
    EXPECT_EQ(camera.CameraOffsetFOV(), 30.0f);

    camera.ResetData();
    EXPECT_EQ(camera.GetCameraDebugData().fov, 0.0f);
    // The fallback is -1, so reading 0 shows that the reset stores a zero and does not delete the
    // key.
    EXPECT_EQ(store.GetFloat("DebugCameraZoomCamFOV", -1.0f), 0.0f);
}

TEST_F(EasyDebugCameraTest, TheBottomLimitHangsThePageRowsFromTheBottomEdge) {
    EasyDebugCamera& bottom = Camera("Low", true);
    const engine::RectTransform& rect = *bottom.ContainerRect();
    // Both anchors have y at 0 while x runs from 0 to 1: full width, fixed to the bottom edge. The
    // default case below has y at 1.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.0f));
    EasyDebugCamera& top = Camera("High", false);
    EXPECT_EQ(top.ContainerRect()->AnchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(top.ContainerRect()->Pivot(), glm::vec2(0.5f, 1.0f));
}

TEST_F(EasyDebugCameraTest, TheRowsControlsMoveTheCamera) {
    EasyDebugCamera& camera = Camera("Pad");
    Show(*PageTitled("Test Page"));
    ASSERT_EQ(ShownPage()->allDebugCameras[0], &camera);
    Click(*Find(camera.Object(), "FWD"));
    // Only the sign is checked, since the distance depends on how long the click holds the button.
    EXPECT_GT(camera.CameraOffsetPosition().z, 0.0f);
    Click(*Find(camera.Object(), "ZOOM IN"));
    EXPECT_LT(camera.CameraOffsetFOV(), 0.0f);
    Click(*Find(camera.Object(), "RESET POS"));
    EXPECT_EQ(camera.CameraOffsetPosition(), vec3(0.0f));
}

}  // namespace
}  // namespace debugtest
