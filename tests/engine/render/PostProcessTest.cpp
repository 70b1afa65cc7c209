/*
 * Checks that a profile holds at most one colour adjustment, absent until added, and that its
 * values are kept in range.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/PostProcessProfile.h"

namespace {

TEST(PostProcess, ColorAdjustmentIsOptionalAndClamped) {
    engine::App app;
    auto& profile =
        app.GetWorld().CreateObject("Volume").AddBehaviour<engine::PostProcessProfile>();
    EXPECT_FALSE(profile.HasColorAdjustment());
    EXPECT_EQ(profile.GetColorAdjustment(), nullptr);

    engine::ColorAdjustment& adjustment = profile.AddColorAdjustment();
    EXPECT_TRUE(profile.HasColorAdjustment());
    // Adding again returns the existing adjustment, so its settings are not lost.
    EXPECT_EQ(&profile.AddColorAdjustment(), &adjustment);
    EXPECT_TRUE(adjustment.IsNeutral());

    adjustment.SetSaturation(-150.0f);
    adjustment.SetContrast(35.5f);
    // -150 is held at the lower limit of -100.
    EXPECT_EQ(adjustment.Saturation(), -100.0f);
    EXPECT_EQ(adjustment.Contrast(), 35.5f);
    EXPECT_FALSE(adjustment.IsNeutral());
    adjustment.SetContrast(std::nanf(""));
    // NaN becomes the neutral 0.
    EXPECT_EQ(adjustment.Contrast(), 0.0f);

    profile.RemoveColorAdjustment();
    EXPECT_FALSE(profile.HasColorAdjustment());
}

}  // namespace
