#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kBootScene = "Boot";

// The boot scene: the game frame's managers (bus, user data, level table, game
// flow), the UI service with its fade mask and confetti, the touch input, the
// timed action service and the analytics start-up. The managers survive every
// scene load; on its first frame the game manager loads the current level's scene.
void BuildBootScene(engine::World& world);

}  // namespace content
