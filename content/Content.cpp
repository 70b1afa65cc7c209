#include "content/Content.h"

#include "content/showcase/Showcase.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent(engine::World& world) {
    world.RegisterScene(kShowcaseScene, BuildShowcase);
}

const char* BootScene() {
    return kShowcaseScene;
}

}  // namespace content
