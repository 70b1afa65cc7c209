/*
 * Drives the occluder fade in a small world and checks which boxes turn translucent. The fixture
 * sets up a follow camera on a rig, following a runner at the origin. Each test adds boxes, steps
 * the app so the fade can settle, then reads the renderers' opacities. The fade is built from
 * references to the follow camera and the render camera, so both are made before it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/camera/OccluderFade.h"
#include "core/camera/SimpleFollowCamera.h"
#include "core/timing/UpdateService.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

using engine::SceneObject;

// A runner at the origin seen by a follow camera from behind and above, and boxes placed
// around the line of sight.
class OccluderFadeTest : public ::testing::Test {
protected:
    OccluderFadeTest() {
        world.CreateObject("Services").AddBehaviour<UpdateService>();
        runner.AddBehaviour<engine::MeshRenderer>(cube, material);
        SceneObject& rig = world.CreateObject("Rig");
        follow = &rig.AddBehaviour<SimpleFollowCamera>();
        // The straight line from (0, 8, -10) to the runner at the origin passes through (0, 2,
        // -2.5), which is where the tests put the wall.
        follow->customPositionOffset = glm::vec3(0.0f, 8.0f, -10.0f);
        camera = &world.CreateObject("Camera", &rig).AddBehaviour<engine::Camera>();
        follow->camera = camera;
        fade = &rig.AddBehaviour<OccluderFade>(*follow, *camera);
        follow->Init(runner, true);
    }

    engine::MeshRenderer& Box(glm::vec3 at, glm::vec3 size) {
        SceneObject& object = world.CreateObject("Box");
        object.SetPosition(at);
        object.SetLocalScale(size);
        return object.AddBehaviour<engine::MeshRenderer>(cube, material);
    }

    // Declaration order matters: world binds to app's world, and runner is created through world,
    // all before the constructor body runs.
    engine::App app;
    engine::World& world = app.GetWorld();
    std::shared_ptr<engine::Mesh> cube = engine::Primitives::Cube(1.0f);
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Box");
    SceneObject& runner = world.CreateObject("Runner");
    SimpleFollowCamera* follow = nullptr;
    engine::Camera* camera = nullptr;
    OccluderFade* fade = nullptr;
};

TEST_F(OccluderFadeTest, WhatStandsInTheWayFadesAndComesBackOnceTheWayIsClear) {
    // Between the camera (0, 8, -10) and the runner; beside the line; a small orb on it.
    engine::MeshRenderer& wall = Box({0.0f, 2.0f, -2.5f}, {3.0f, 4.0f, 0.5f});
    engine::MeshRenderer& aside = Box({6.0f, 2.0f, -2.5f}, {3.0f, 4.0f, 0.5f});
    engine::MeshRenderer& orb = Box({0.0f, 1.5f, -1.0f}, {0.4f, 0.4f, 0.4f});
    app.Step(30);
    EXPECT_TRUE(fade->IsInTheWay(wall));
    EXPECT_FLOAT_EQ(wall.Opacity(), OccluderFade::kFadedOpacity);
    EXPECT_FLOAT_EQ(aside.Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(orb.Opacity(), 1.0f) << "small things never hide the runner";
    EXPECT_FLOAT_EQ(runner.GetBehaviour<engine::MeshRenderer>()->Opacity(), 1.0f);
    EXPECT_EQ(wall.MaterialCount(), 1);
    // The runner and the boxes share one material, so a fade written into it would show on all of
    // them.
    EXPECT_FALSE(wall.HasMaterialInstance()) << "the shared material is left as it is";

    wall.Object().SetPosition({0.0f, 2.0f, 6.0f});  // now behind the runner
    app.Step(30);
    EXPECT_FALSE(fade->IsInTheWay(wall));
    EXPECT_FLOAT_EQ(wall.Opacity(), 1.0f);
}

TEST_F(OccluderFadeTest, SwitchingTheFadeOffShowsEverythingAgainAtOnce) {
    engine::MeshRenderer& wall = Box({0.0f, 2.0f, -2.5f}, {3.0f, 4.0f, 0.5f});
    app.Step(30);
    // Without this check the last one would also pass for a wall that had never faded.
    ASSERT_LT(wall.Opacity(), 1.0f);
    // No frame is stepped after this call, so the opacity has to be restored by the disabling
    // itself.
    fade->SetEnabled(false);
    EXPECT_FLOAT_EQ(wall.Opacity(), 1.0f);
}

}  // namespace
