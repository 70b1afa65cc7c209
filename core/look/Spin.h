#pragma once

#include "engine/scene/Behaviour.h"

namespace look {

// Turns its object about the vertical axis and bobs it gently: orbs and pickups look alive
// without anyone touching them. Works on the local pose, so it moves with its parent.
class Spin : public engine::Behaviour {
public:
    Spin(float degreesPerSecond, float bobHeight, float bobSpeed = 2.5f)
        : degreesPerSecond(degreesPerSecond), bobHeight(bobHeight), bobSpeed(bobSpeed) {}

    float degreesPerSecond;
    float bobHeight;
    // Radians per second of the bob.
    float bobSpeed;

    void OnCreate() override;
    void OnFrame() override;

private:
    float baseHeight = 0.0f;
    float angle = 0.0f;
    // The sine and cosine of the phase that offsets the bob of neighbours, so a line of orbs
    // does not move in lockstep.
    float phaseSin = 0.0f;
    float phaseCos = 1.0f;
};

}  // namespace look
