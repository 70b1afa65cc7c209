#include <gtest/gtest.h>

#include "core/look/OrientedPosition.h"
#include "engine/app/App.h"
#include "engine/input/Screen.h"

namespace {

using look::OrientedPosition;

// Upright, on its side and upright again: each orientation puts the object at its own place,
// and between turns the object may be moved by others.
TEST(OrientedPositionTest, EachOrientationGetsItsOwnPlaceAndTheTurnIsFollowed) {
    engine::App app;
    engine::SceneObject& camera = app.GetWorld().CreateObject("Camera");
    camera.AddBehaviour<OrientedPosition>(glm::vec3(0.0f, 11.0f, -2.7f),
                                          glm::vec3(-5.0f, 11.0f, -2.7f));
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(0.0f, 11.0f, -2.7f));
    engine::Screen::SetSize(1280, 720);
    app.Step();
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(-5.0f, 11.0f, -2.7f));
    camera.SetLocalPosition(glm::vec3(1.0f));
    app.Step();
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(1.0f)) << "set once per turn, not every frame";
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    app.Step();
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(0.0f, 11.0f, -2.7f));
}

}  // namespace
