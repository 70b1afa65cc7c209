/*
 * Tests that a canvas swaps the sides of its reference size when the screen turns, so that its
 * scale depends on resolution and not on orientation. One test starts wide and turns upright, the
 * other starts at the default size and turns wide; both end at double resolution. Size changes go
 * through the static screen and take effect at the next step.
 */
#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "core/look/OrientedCanvas.h"
#include "engine/app/App.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

// A layout made for a phone keeps about one pixel per unit in a wide window too, instead of
// shrinking into a column in the middle.
TEST(OrientedCanvasTest, TheReferenceAreaTurnsWithTheScreen) {
    engine::AppOptions options;
    options.width = 1280;
    options.height = 720;
    engine::App app(options);
    engine::SceneObject& root = app.GetWorld().CreateObject("Menu");
    engine::Canvas& canvas = root.AddBehaviour<engine::Canvas>();
    root.AddBehaviour<look::OrientedCanvas>();
    // No step has run yet, so adding the behaviour must itself bring the reference into line with
    // the wide window.
    EXPECT_EQ(canvas.ReferenceSize(), glm::vec2(1280.0f, 720.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);

    engine::Screen::SetSize(720, 1280);
    app.Step();
    EXPECT_EQ(canvas.ReferenceSize(), glm::vec2(720.0f, 1280.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);

    engine::Screen::SetSize(1440, 2560);
    app.Step();
    // The screen is 1440 wide against a reference of 720, so one unit now covers two pixels.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
}

TEST(OrientedCanvasTest, TheReferenceTurnsWithTheScreenSoTheHudKeepsItsSizeInPixels) {
    engine::App app;
    engine::SceneObject& object = app.GetWorld().CreateObject("HUD");
    auto& canvas = object.AddBehaviour<engine::Canvas>();
    object.AddBehaviour<look::OrientedCanvas>();
    app.Step(1);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);

    engine::Screen::SetSize(1280, 720);
    app.Step(1);
    EXPECT_EQ(canvas.ReferenceSize(), glm::vec2(1280.0f, 720.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "not 0.56: text keeps its size";

    engine::Screen::SetSize(1440, 2560);
    app.Step(1);
    EXPECT_EQ(canvas.ReferenceSize(), glm::vec2(720.0f, 1280.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // Restores the static screen size, which would otherwise carry over into later tests.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
