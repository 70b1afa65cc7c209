#pragma once

namespace engine {
class World;
}

namespace content {

// Stand-in level scenes "Level 1" to "Level 3": a sky, a ground and a sign saying
// which level is loaded, so the game flow can be watched before the worlds exist.
void RegisterPlaceholderLevels(engine::World& world);

}  // namespace content
