/*
 * Tests that a panel takes one of two placements according to the screen's orientation, first when
 * the behaviour is added and again on the step after each turn.
 */
#include <gtest/gtest.h>

#include "core/look/OrientedPlacement.h"
#include "engine/app/App.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using look::OrientedPlacement;

// A panel placed top middle while upright and top right on its side, turned back and forth.
TEST(OrientedPlacementTest, EachOrientationGetsItsOwnPlaceAndTheTurnIsFollowed) {
    engine::App app;
    engine::World& world = app.GetWorld();
    engine::SceneObject& screen = world.CreateObject("Screen");
    screen.AddBehaviour<engine::Canvas>();
    engine::SceneObject& panel = world.CreateObject("Panel", &screen);
    engine::RectTransform& rect = engine::RectTransform::Of(panel);
    // The upright placement comes first and the sideways one second. Each gives the anchor, the
    // anchored position and the size, the values read back below.
    panel.AddBehaviour<OrientedPlacement>(
        OrientedPlacement::Placement{{0.5f, 1.0f}, {0.0f, -100.0f}, {600.0f, 100.0f}},
        OrientedPlacement::Placement{{1.0f, 1.0f}, {-300.0f, -60.0f}, {500.0f, 120.0f}});

    // Checked before any step: the placement must already be applied when the behaviour is added.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(600.0f, 100.0f));

    engine::Screen::SetSize(1280, 720);
    app.Step();
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-300.0f, -60.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(500.0f, 120.0f));

    // The default size is upright, so this turns the panel back and also leaves the static screen
    // size as later tests expect it.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    app.Step();
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f, -100.0f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(600.0f, 100.0f));
}

}  // namespace
