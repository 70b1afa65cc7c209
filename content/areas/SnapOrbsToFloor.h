#pragma once

#include "engine/scene/Behaviour.h"

namespace content {

// The designer's "CheckDistance" step, run when the scene is made: every orb drops onto the
// floor below it, one unit up. It needs the floors in the physics world, which they join in
// their own creation, so this sits on the last object the scene builds.
class SnapOrbsToFloor : public engine::Behaviour {
public:
    void OnCreate() override;
};

}  // namespace content
