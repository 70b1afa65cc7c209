/*
 * Passes this object's world to the orbs' floor check on creation.
 */
#include "content/areas/SnapOrbsToFloor.h"

#include "gameplay/SpeedOrb.h"

namespace content {

void SnapOrbsToFloor::OnCreate() {
    Zipwell::Scripts::SpeedOrb::CheckDistance(GetWorld());
}

}  // namespace content
