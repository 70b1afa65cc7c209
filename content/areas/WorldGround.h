#pragma once

#include "engine/base/Color.h"

namespace engine {
class SceneObject;
}

namespace content {

class PropKit;

// The floor most later worlds stand on: a square field 36 units wide in the world's ground
// colour, running on behind the back edge under the camera that trails a runner just arrived
// at the home portal, a trail up the middle from the portal past the spawn, and low banks all
// round that keep the runner in.
struct WorldGround {
    const char* name;
    engine::Color ground;
    engine::Color trail;
    engine::Color banks;

    static constexpr float kHalfSize = 18.0f;

    void Lay(PropKit& props, engine::SceneObject& root) const;
};

}  // namespace content
