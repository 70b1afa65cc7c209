#pragma once

#include "gameplay/SpeedOrb.h"

namespace Zipwell::Scripts {

// The orb the first-run tutorial places: it yields its own value instead of orbExperience.
class SpeedOrbTutorial : public SpeedOrb {
public:
    // Set by the level designer.
    int value = 0;

    int EnergyAmount() const override;
};

}  // namespace Zipwell::Scripts
