#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {

// On a trigger volume that moves with the player: collects every orb whose body it touches.
class Gatherer : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Zipwell::Scripts
