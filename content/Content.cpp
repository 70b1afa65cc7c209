#include "content/Content.h"

#include "content/areas/GameplayScenes.h"
#include "content/boot/BootScene.h"
#include "content/popups/PopupTemplates.h"
#include "content/showcase/Showcase.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent(engine::World& world) {
    RegisterPopupTemplates();
    world.RegisterScene(kBootScene, BuildBootScene);
    world.RegisterScene(kShowcaseScene, BuildShowcase);
    RegisterGameplayScenes(world, TutorialContent::Hooks());
}

const char* BootScene() {
    return kBootScene;
}

}  // namespace content
