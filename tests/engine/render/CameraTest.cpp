/*
 * Checks the camera's conversions between screen points, rays and world points by comparing them
 * with geometry worked out by hand. The fixture builds an app holding a single camera on a 720 by
 * 1280 screen, and the tests then move the camera, turn it or change its field of view. Most calls
 * pass the screen size explicitly; one test leaves it out to compare the result with the engine's
 * static screen size.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/app/App.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = kTolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraRays : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        object = &app.GetWorld().CreateObject("Camera");
        camera = &object->AddBehaviour<Camera>();
    }

    engine::App app;
    engine::SceneObject* object = nullptr;
    Camera* camera = nullptr;
    const glm::vec2 screen{720.0f, 1280.0f};
};

TEST_F(CameraRays, CentreRayRunsAlongForwardFromTheNearPlane) {
    const glm::vec3 poses[] = {{0, 0, 0}, {0, 90, 0}, {30, 0, 0}, {40, 135, 10}};
    object->SetPosition({1.0f, 2.0f, 3.0f});
    // Position stays fixed while the angles change, so a forward axis left over from the previous
    // pose would show up as a wrong direction or origin.
    for (const glm::vec3& euler : poses) {
        object->SetEulerAngles(euler);
        const engine::Ray ray = camera->ScreenPointToRay(screen * 0.5f, screen);
        ExpectNear(ray.direction, object->Forward());
        ExpectNear(ray.origin, object->Position() + object->Forward() * camera->NearClip());
    }
}

TEST_F(CameraRays, LeftHandedCameraLookingAlongZShowsPlusXOnTheRight) {
    const engine::Ray right = camera->ScreenPointToRay({700.0f, 640.0f}, screen);
    const engine::Ray left = camera->ScreenPointToRay({20.0f, 640.0f}, screen);
    const engine::Ray top = camera->ScreenPointToRay({360.0f, 1270.0f}, screen);
    EXPECT_GT(right.direction.x, 0.1f);
    EXPECT_LT(left.direction.x, -0.1f);
    EXPECT_GT(top.direction.y, 0.1f);
    EXPECT_GT(right.direction.z, 0.0f);

    // And the other way: a point at +x lands right of the centre, +y above it.
    const glm::vec3 onRight = camera->WorldToScreenPoint({2.0f, 0.0f, 10.0f}, screen);
    const glm::vec3 above = camera->WorldToScreenPoint({0.0f, 2.0f, 10.0f}, screen);
    EXPECT_GT(onRight.x, 360.0f);
    EXPECT_NEAR(onRight.y, 640.0f, kTolerance);
    EXPECT_GT(above.y, 640.0f);
    EXPECT_NEAR(onRight.z, 10.0f, kTolerance);
}

TEST_F(CameraRays, EdgeOfTheScreenMatchesTheVerticalFieldOfView) {
    camera->SetFieldOfView(90.0f);
    const engine::Ray top = camera->ScreenPointToRay({360.0f, 1280.0f}, screen);
    // Half of 90 degrees above the forward axis.
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), kTolerance);
    // The ray has unit length and lies in the centre column, so it is (0, sin 45°, cos 45°), about
    // 0.7071 for both y and z.
    EXPECT_NEAR(top.direction.z, std::sqrt(0.5f), kTolerance);
}

TEST_F(CameraRays, WorldToScreenAndBackRoundTrips) {
    object->SetPosition({-4.0f, 7.0f, -9.0f});
    object->SetEulerAngles({40.0f, 20.0f, 0.0f});
    camera->SetFieldOfView(55.0f);
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 2}, {-5, 0.5f, 6}, {10, -2, 20}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = camera->WorldToScreenPoint(p, screen);
        ASSERT_GT(s.z, 0.0f);
        ExpectNear(camera->ScreenToWorldPoint(s, screen), p, 1e-3f);
        // The ray through that pixel passes through the point.
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(s), screen);
        // Projecting p on the unit direction gives the distance to the ray's nearest point; that
        // point equals p just when the ray passes through it.
        const float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
    }
}

TEST_F(CameraRays, DefaultScreenIsTheEngineScreen) {
    // Shaped differently from the fixture's screen: x = 390 is near the right edge here but just
    // past the centre of a 720 wide one.
    engine::Screen::SetSize(400, 300);
    const engine::Ray a = camera->ScreenPointToRay({390.0f, 150.0f});
    const engine::Ray b = camera->ScreenPointToRay({390.0f, 150.0f}, {400.0f, 300.0f});
    ExpectNear(a.direction, b.direction);
    engine::Screen::SetSize(720, 1280);
}

TEST_F(CameraRays, FieldOfViewIsKeptInARange) {
    camera->SetFieldOfView(0.0f);
    EXPECT_EQ(camera->FieldOfView(), 1.0f);
    camera->SetFieldOfView(500.0f);
    EXPECT_EQ(camera->FieldOfView(), 179.0f);
    // NaN compares false with both limits, so a plain clamp could let it through; 60 is expected
    // instead.
    camera->SetFieldOfView(std::nanf(""));
    EXPECT_EQ(camera->FieldOfView(), 60.0f);
    camera->SetFieldOfView(42.5f);
    EXPECT_EQ(camera->FieldOfView(), 42.5f);
}

}  // namespace
