#pragma once

#include "content/gameplay/OrbKit.h"
#include "content/gameplay/PlatformKit.h"
#include "content/gameplay/PortalKit.h"
#include "content/gameplay/PropKit.h"

namespace content {

// Everything an area is furnished from, made once per scene build so that the lobby and the
// worlds share meshes and materials.
struct AreaKits {
    PropKit props;
    OrbKit orbs;
    PortalKit portals;
    PlatformKit platforms;
};

}  // namespace content
