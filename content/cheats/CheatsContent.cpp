/*
 * Puts the tuning page and, in developer mode, the key handlers on one scene object, and returns
 * pointers to what it added.
 */
#include "content/cheats/CheatsContent.h"

#include "cheats/DebugMenuKey.h"
#include "cheats/InputCheats.h"
#include "cheats/ZipwellDebugMenu.h"
#include "content/areas/GameplayScenes.h"
#include "engine/scene/World.h"

namespace content {

namespace scripts = Zipwell::Scripts;

CheatsScene CheatsContent::Build(engine::World& world, const GameplayScene& scene,
                                 bool developerMode) {
    CheatsScene cheats;
    engine::SceneObject& object = world.CreateObject("ZipwellDebugMenu");
    cheats.tuning = &object.AddBehaviour<scripts::ZipwellDebugMenu>();
    cheats.tuning->volumeProfile = scene.postProcess;
    // Returning here leaves the other two pointers at their null defaults, so callers must test
    // them before use.
    if (!developerMode) {
        return cheats;
    }
    cheats.cheats = &object.AddBehaviour<scripts::InputCheats>();
    cheats.menuKey = &object.AddBehaviour<scripts::DebugMenuKey>();
    return cheats;
}

}  // namespace content
