/*
 * Tests two parts of the HUD in a running app without a window. The bar tests set a value, step
 * frames and read the fill, which jumps up but drains down over drainTime. The canvas test changes
 * the global screen size between steps and checks that the reference size swaps its sides to
 * match, which keeps the scale factor from shrinking.
 */
#include <gtest/gtest.h>

#include "core/look/HudBar.h"
#include "core/look/OrientedCanvas.h"
#include "engine/app/App.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

// A bar whose fill shows its value, headless at 60 fps.
class HudBarTest : public ::testing::Test {
protected:
    HudBarTest() {
        engine::SceneObject& object = world.CreateObject("Bar");
        bar = &object.AddBehaviour<look::HudBar>();
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(1.0f);
        bar->fill = &world.CreateObject("Fill", &object).AddBehaviour<engine::Image>();
        app.Step(1);
    }

    engine::App app;
    engine::World& world = app.GetWorld();
    look::HudBar* bar = nullptr;
};

TEST_F(HudBarTest, GainsShowAtOnceAndADropEmptiesOverTheDrainTime) {
    bar->drainTime = 0.5f;
    bar->SetValue(1.0f);
    app.Step(1);
    EXPECT_FLOAT_EQ(bar->fill->FillAmount(), 1.0f);

    bar->SetValue(0.0f);  // a level-up spends the bar
    app.Step(15);
    EXPECT_NEAR(bar->fill->FillAmount(), 0.5f, 0.02f) << "half way after a quarter second";
    // 15 frames cover half of the 30-frame drain; these 16 bring the total to 31, just past its
    // end.
    app.Step(16);
    EXPECT_FLOAT_EQ(bar->fill->FillAmount(), 0.0f);
}

TEST_F(HudBarTest, WithoutADrainTimeEveryChangeShowsAtOnce) {
    bar->SetValue(0.8f);
    app.Step(1);
    bar->SetValue(0.2f);
    app.Step(1);
    EXPECT_FLOAT_EQ(bar->fill->FillAmount(), 0.2f);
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
    // Had the reference stayed at 1280 high, a 720 high screen would give 720 / 1280 = 0.56.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "not 0.56: text keeps its size";

    engine::Screen::SetSize(1440, 2560);
    app.Step(1);
    EXPECT_EQ(canvas.ReferenceSize(), glm::vec2(720.0f, 1280.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // The screen size is static and outlives this app, so it is put back for the tests that
    // follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
