/*
 * Yields the orb's own value, read at the moment of asking.
 */
#include "gameplay/SpeedOrbTutorial.h"

namespace Zipwell::Scripts {

int SpeedOrbTutorial::EnergyAmount() const {
    return value;
}

}  // namespace Zipwell::Scripts
