#pragma once

#include "content/kits/OrbKit.h"
#include "content/kits/PlatformKit.h"
#include "content/kits/PortalKit.h"
#include "content/kits/PropKit.h"
#include "content/kits/WorldPropKit.h"

namespace content {

// Everything an area is furnished from, made once per scene build so that the lobby and the
// worlds share meshes and materials.
struct AreaKits {
    PropKit props;
    WorldPropKit wild;
    OrbKit orbs;
    PortalKit portals;
    PlatformKit platforms;
};

}  // namespace content
