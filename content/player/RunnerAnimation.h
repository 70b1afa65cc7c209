#pragma once

#include <memory>

#include "engine/anim/Animator.h"

namespace content {

// The runner's animation: "Idle" (default), a slow breath, and "Run", arms and legs swinging
// while the body bobs. The state follows the float "XSpeed" that the player's animation
// behaviour sets (0 while standing, 0.1..1 while running): above kRunThreshold it runs.
//
// The clips pose the animator's object (the runner's model, feet at its origin) and its limb
// pivots, children named by the constants below that turn about x at the hip or shoulder.
class RunnerAnimation {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kRun = "Run";
    static constexpr float kRunThreshold = 0.05f;
    // Seconds per stride (two steps): about the pace of the slowest run.
    static constexpr float kStride = 0.5f;

    static constexpr const char* kLeftArm = "ArmL";
    static constexpr const char* kRightArm = "ArmR";
    static constexpr const char* kLeftLeg = "LegL";
    static constexpr const char* kRightLeg = "LegR";

    // One controller shared by every runner; `restHeight` is the model's local height when
    // it stands still (its feet on the floor).
    static std::shared_ptr<const engine::AnimatorController> Controller(float restHeight);
};

}  // namespace content
