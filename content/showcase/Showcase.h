#pragma once

namespace engine {
class World;
}

namespace content {

// The engine showcase: a lit park with a few shapes, a walker you steer with the
// arrow keys or a drag, a zone that lights up while the walker stands in it, a
// 3D label, particles, a trail and a slider and a button on screen.
inline constexpr const char* kShowcaseScene = "Showcase";

void BuildShowcase(engine::World& world);

}  // namespace content
