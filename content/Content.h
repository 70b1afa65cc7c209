#pragma once

namespace engine {
class World;
}

namespace content {

// How the game was started, as far as what the scenes hold depends on it.
struct ContentOptions {
    // Developer mode: the debug menu's button and key, the cheat keys and the sample page.
    // Without it a player sees none of them, while the tuning page still sets the game.
    bool developerMode = false;
};

// Registers every scene, template and data asset of the game with the world.
void RegisterContent(engine::World& world, ContentOptions options = {});

// The scene the game starts with.
const char* BootScene();

}  // namespace content
