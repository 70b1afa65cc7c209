#include "content/Content.h"

#include "content/areas/GameplayScenes.h"
#include "content/boot/BootScene.h"
#include "content/cheats/CheatsContent.h"
#include "content/pets/PetsContent.h"
#include "content/popups/PopupTemplates.h"
#include "content/showcase/Showcase.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent(engine::World& world, ContentOptions options) {
    RegisterPopupTemplates();
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kShowcaseScene, BuildShowcase);
    // The pets first, then the tuning page and the developer's keys, which reach the pets.
    GameplaySceneHooks hooks = PetsContent::Hooks();
    const auto pets = hooks.afterGameplay;
    hooks.afterGameplay = [pets, options](engine::World& w, const GameplayScene& scene) {
        pets(w, scene);
        CheatsContent::Build(w, scene, options.developerMode);
    };
    RegisterGameplayScenes(world, hooks);
}

const char* BootScene() {
    return kBootScene;
}

}  // namespace content
