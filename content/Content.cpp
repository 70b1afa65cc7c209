#include "content/Content.h"

#include "content/areas/GameplayScenes.h"
#include "content/boot/BootScene.h"
#include "content/pets/PetsContent.h"
#include "content/popups/PopupTemplates.h"
#include "content/showcase/Showcase.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent(engine::World& world) {
    RegisterPopupTemplates();
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kShowcaseScene, BuildShowcase);
    RegisterGameplayScenes(world, PetsContent::Hooks());
}

const char* BootScene() {
    return kBootScene;
}

}  // namespace content
