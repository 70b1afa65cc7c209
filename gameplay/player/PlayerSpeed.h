#pragma once

#include "engine/base/Gradient.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Zipwell::Scripts {
class SpeedOrb;
}

namespace Zipwell::Scripts::Player {

class PlayerLevel;

// The player's running speed, between the tuning values minSpeed and maxSpeed. Speed energy
// (orbs, pet income) raises it at a rate that falls with the player level; only a reset
// brings it down. The value lives in the preference store and is read at every access. It
// sits on the player's object, where the shop platform and the tutorial platforms look for
// it to recognise the player; it also drives the speed bar on the screen.
class PlayerSpeed : public engine::Behaviour {
public:
    // Energy for one unit of speed at level 1.
    static constexpr float SpeedConversionFactor = 300.0f;
    static constexpr const char* SPEED_VALUE_KEY = "SpeedValue";

    // Set by the level designer: the speed bar (range 0..1), its fill image and the fill
    // colour along the bar.
    engine::Slider* slider = nullptr;
    engine::Image* fillImage = nullptr;
    engine::Gradient gradient;
    // Found on creation: the scene's one PlayerLevel.
    PlayerLevel* playerLevel = nullptr;

    // The stored speed, the current minSpeed when nothing is stored. A stored value outside the
    // tuned range reads as its nearest end (the stored value itself is corrected at the next
    // change of speed); one that is not a finite number reads as minSpeed, with a warning.
    float Value() const;
    void SetValue(float value);
    float minValue() const;
    float maxValue() const;
    // The speed mapped to 0.1 (minSpeed) .. 1.0 (maxSpeed), for the run animation.
    float Normalized() const;

    // Adds energy / 300 / player level, keeps the speed in range and refreshes the bar.
    void AddEnergy(float energyAmount);
    // The speed kept in [minSpeed, maxSpeed]; refreshes the bar.
    void SetSpeed(float speed);
    void ResetSpeed();

    void OnCreate() override;

private:
    void OnSpeedOrbCollected(SpeedOrb& orb);
    void RefreshBar();

    mutable bool reportedValue = false;
};

}  // namespace Zipwell::Scripts::Player
