#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every scene, template and data asset of the game with the world.
void RegisterContent(engine::World& world);

// The scene the game starts with.
const char* BootScene();

}  // namespace content
