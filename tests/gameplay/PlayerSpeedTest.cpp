/*
 * Checks how a player's speed is read, raised by energy, clamped, saved and shown on the bar.
 * Cases put a speed or level straight into the preference store, start the scene, act on the speed
 * component and compare its value with the store and the slider. The expected numbers rest on a
 * range of 3 to 10, which two cases replace by writing the shared GlobalVariables.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/base/QuietLog.h"

namespace gameplay_test {
namespace {

// Both helpers write past the speed component. Called before Start they stand for an earlier
// session's save; called after it they change the store without a clamp or a bar update.
class PlayerSpeedTest : public GameplayFixture {
protected:
    void StoreSpeed(float value) { store.SetFloat(PlayerSpeed::SPEED_VALUE_KEY, value); }
    void StoreLevel(int value) { store.SetInt(PlayerLevel::PLAYER_CURRENT_LEVEL_KEY, value); }
};

TEST_F(PlayerSpeedTest, ANewPlayerRunsAtTheMinimumWithAnEmptyBar) {
    Start();
    EXPECT_FALSE(store.HasKey(PlayerSpeed::SPEED_VALUE_KEY));
    EXPECT_EQ(speed->Value(), GlobalVariables::minSpeed);
    EXPECT_EQ(speedSlider->Value(), 0.0f);
    EXPECT_EQ(speedFill->GetColor(), kSlowColor);
    EXPECT_EQ(speed->playerLevel, level) << "found on creation";
}

struct EnergyCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int level;
    float start;
    float energy;
    float expected;
};

class EnergyTest : public PlayerSpeedTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyTest, EnergyTurnsIntoSpeedAtARateThatFallsWithTheLevel) {
    const EnergyCase& c = GetParam();
    StoreLevel(c.level);
    StoreSpeed(c.start);
    Start();
    speed->AddEnergy(c.energy);
    EXPECT_FLOAT_EQ(speed->Value(), c.expected);
    EXPECT_FLOAT_EQ(store.GetFloat(PlayerSpeed::SPEED_VALUE_KEY), c.expected);
    EXPECT_FLOAT_EQ(speedSlider->Value(), (c.expected - 3.0f) / 7.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyTest,
    ::testing::Values(EnergyCase{"OneOrbAtLevelOne", 1, 3.0f, 1.0f, 3.0f + 1.0f / 300.0f},
                      EnergyCase{"OneOrbAtLevelThree", 3, 3.0f, 1.0f, 3.0f + 1.0f / 900.0f},
                      EnergyCase{"CheatAtLevelTwo", 2, 5.0f, 10.0f, 5.0f + 10.0f / 600.0f},
                      EnergyCase{"StaysAtTheMaximum", 1, 10.0f, 1.0f, 10.0f},
                      EnergyCase{"ClampedToTheMaximum", 1, 9.5f, 600.0f, 10.0f},
                      EnergyCase{"NegativeEnergyStopsAtTheMinimum", 1, 3.1f, -600.0f, 3.0f},
                      EnergyCase{"AStoredSpeedAboveTheRangeIsCorrectedAtTheNextChange", 1, 25.0f,
                                 0.0f, 10.0f}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerSpeedTest, NormalizedMapsTheRangeOntoATenthToOne) {
    Start();
    const std::vector<std::pair<float, float>> cases = {{3.0f, 0.1f}, {6.5f, 0.55f}, {10.0f, 1.0f}};
    for (const auto& [value, normalized] : cases) {
        // The low end maps to 0.1, not 0. Halfway, at 6.5, the result is 0.1 + 0.9 * 0.5 = 0.55.
        StoreSpeed(value);
        EXPECT_FLOAT_EQ(speed->Normalized(), normalized) << "speed " << value;
    }
}

TEST_F(PlayerSpeedTest, TheBarFollowsTheSpeedAndTintsItsFillAlongTheGradient) {
    Start();
    speed->SetSpeed(6.5f);
    EXPECT_FLOAT_EQ(speedSlider->Value(), 0.5f);
    const engine::Color half = speedFill->GetColor();
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    speed->SetSpeed(40.0f);
    EXPECT_EQ(speed->Value(), 10.0f);
    EXPECT_EQ(speedFill->GetColor(), kFastColor);
}

TEST_F(PlayerSpeedTest, ResetStoresTheMinimumAsTunedNow) {
    StoreSpeed(8.0f);
    Start();
    GlobalVariables::minSpeed = 4.0f;
    GlobalVariables::maxSpeed = 12.0f;
    EXPECT_EQ(speed->Value(), 8.0f) << "a tuned range does not touch the stored speed";
    // The reset uses the minimum in force at the call, 4, not the 3 that held at Start.
    speed->ResetSpeed();
    EXPECT_EQ(store.GetFloat(PlayerSpeed::SPEED_VALUE_KEY), 4.0f);
    EXPECT_EQ(speedSlider->Value(), 0.0f);
}

TEST_F(PlayerSpeedTest, ARangeTunedUpsideDownStillGivesOneOfItsEnds) {
    // The tuning page lets the minimum pass the maximum: below the minimum gives the minimum,
    // otherwise above the maximum gives the maximum.
    Start();
    GlobalVariables::minSpeed = 20.0f;
    GlobalVariables::maxSpeed = 5.0f;
    speed->SetSpeed(1.0f);
    EXPECT_EQ(speed->Value(), 20.0f);
    // The speed stands at 20, so the sum is no longer below the minimum but is above the maximum,
    // 5.
    speed->AddEnergy(1.0f);
    EXPECT_EQ(speed->Value(), 5.0f);
}

TEST_F(PlayerSpeedTest, AStoredSpeedOutOfTheRangeReadsAsItsNearestEnd) {
    // A hand-edited or corrupt store: at 1e4 or 1e30 the runner would never reach an orb again.
    struct Case {
        float stored;
        float read;
    };
    const Case cases[] = {{1e4f, GlobalVariables::maxSpeed},
                          {1e30f, GlobalVariables::maxSpeed},
                          {-1e30f, GlobalVariables::minSpeed},
                          {GlobalVariables::minSpeed + 0.5f, GlobalVariables::minSpeed + 0.5f}};
    Start();
    for (const Case& c : cases) {
        StoreSpeed(c.stored);
        EXPECT_EQ(speed->Value(), c.read) << c.stored;
    }
    StoreSpeed(1e30f);
    speed->AddEnergy(0.0f);
    // Read from the store, since Value() already clamps and would hide a 1e30 left there.
    EXPECT_EQ(engine::PreferenceStore::Current().GetFloat(PlayerSpeed::SPEED_VALUE_KEY),
              GlobalVariables::maxSpeed)
        << "the next change stores the corrected speed";
}

TEST_F(PlayerSpeedTest, ACorruptStoredSpeedReadsAsTheMinimum) {
    const QuietLog quiet;
    // Infinity is not treated like 1e30, which reads as the maximum: it falls back to the minimum.
    // At level 1 the 3 energy then add 3 / 300 = 0.01.
    StoreSpeed(std::numeric_limits<float>::infinity());
    Start();
    EXPECT_EQ(speed->Value(), GlobalVariables::minSpeed);
    speed->AddEnergy(3.0f);
    EXPECT_FLOAT_EQ(speed->Value(), GlobalVariables::minSpeed + 0.01f);
    EXPECT_TRUE(engine::Log::Contains("SpeedValue"));
}

}  // namespace
}  // namespace gameplay_test
