#include "gameplay/player/PlayerSpeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/util/QuarrowUtils.h"
#include "engine/base/Callback.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SpeedOrb.h"
#include "gameplay/player/PlayerLevel.h"

namespace Zipwell::Scripts::Player {

namespace {

// Below the minimum gives the minimum, otherwise above the maximum gives the maximum. Written
// out rather than std::clamp, which is undefined when the tuning page sets the minimum above the
// maximum.
float KeepInRange(float speed) {
    if (speed < GlobalVariables::minSpeed) {
        return GlobalVariables::minSpeed;
    }
    if (speed > GlobalVariables::maxSpeed) {
        return GlobalVariables::maxSpeed;
    }
    return speed;
}

// A stored speed outside the tuned span (a hand-edited or corrupt store: 1e4, 1e30) would keep
// the runner out of reach of every orb for good; it reads as the nearest end. Inside the span
// it is read as stored, whichever way round the range is tuned.
float ReadInRange(float stored) {
    const float low = std::min(GlobalVariables::minSpeed, GlobalVariables::maxSpeed);
    const float high = std::max(GlobalVariables::minSpeed, GlobalVariables::maxSpeed);
    return stored >= low && stored <= high ? stored : KeepInRange(stored);
}

}  // namespace

float PlayerSpeed::Value() const {
    const float stored =
        engine::PreferenceStore::Current().GetFloat(SPEED_VALUE_KEY, GlobalVariables::minSpeed);
    if (std::isfinite(stored)) {
        reportedValue = false;
        return ReadInRange(stored);
    }
    if (!reportedValue) {
        engine::Log::Warning(engine::Format(
            "PlayerSpeed: the stored \"{0}\" is not a number; it reads as the minimum speed",
            SPEED_VALUE_KEY));
        reportedValue = true;
    }
    return GlobalVariables::minSpeed;
}

void PlayerSpeed::SetValue(float value) {
    engine::PreferenceStore::Current().SetFloat(SPEED_VALUE_KEY, value);
}

float PlayerSpeed::minValue() const {
    return GlobalVariables::minSpeed;
}

float PlayerSpeed::maxValue() const {
    return GlobalVariables::maxSpeed;
}

float PlayerSpeed::Normalized() const {
    return QuarrowUtils::Remap(Value(), GlobalVariables::minSpeed, GlobalVariables::maxSpeed, 0.1f,
                               1.0f);
}

void PlayerSpeed::AddEnergy(float energyAmount) {
    const int level = playerLevel != nullptr ? playerLevel->PlayerCurrentLevel() : 1;
    const float gain = energyAmount / SpeedConversionFactor / static_cast<float>(level);
    SetValue(KeepInRange(Value() + gain));
    RefreshBar();
}

void PlayerSpeed::SetSpeed(float speed) {
    SetValue(KeepInRange(speed));
    RefreshBar();
}

void PlayerSpeed::ResetSpeed() {
    SetSpeed(GlobalVariables::minSpeed);
}

void PlayerSpeed::RefreshBar() {
    if (slider == nullptr) {
        return;
    }
    slider->SetValue(QuarrowUtils::Remap(Value(), GlobalVariables::minSpeed,
                                         GlobalVariables::maxSpeed, 0.0f, 1.0f));
    // The slider's own, clamped value: a speed outside the range still gives an end colour.
    if (fillImage != nullptr) {
        fillImage->SetColor(gradient.Evaluate(slider->Value()));
    }
}

void PlayerSpeed::OnCreate() {
    if (GameplayEvents* hub = GameplayEvents::ForJoining("PlayerSpeed")) {
        hub->OnSpeedOrbCollected.Add(engine::Bind(this, &PlayerSpeed::OnSpeedOrbCollected));
    }
    RefreshBar();
    playerLevel = GetWorld().FindFirst<PlayerLevel>();
    if (playerLevel == nullptr) {
        engine::Log::Error(
            "PlayerSpeed: the scene has no PlayerLevel; energy converts as at level 1");
    }
}

void PlayerSpeed::OnSpeedOrbCollected(SpeedOrb& orb) {
    AddEnergy(static_cast<float>(orb.EnergyAmount()));
}

}  // namespace Zipwell::Scripts::Player
