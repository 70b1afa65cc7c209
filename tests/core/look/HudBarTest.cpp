/*
 * Tests that a bar's fill follows its value: a rise shows on the next frame, while a fall is
 * spread over drainTime, or shown at once when none is set. The fixture builds a bar from 0 to 1
 * with an image as its fill, and each test sets a value, steps whole frames and reads the fill
 * amount back.
 */
#include <gtest/gtest.h>

#include "core/look/HudBar.h"
#include "engine/app/App.h"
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
    // The drain lasts 0.5 s, or 30 frames; 15 + 16 = 31 frames go one past its end, so the exact
    // comparison with zero holds.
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

}  // namespace
