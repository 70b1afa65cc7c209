// engine/time: the frame clock, scaled and unscaled, and the fixed physics step.
// Depends on: engine/base.
// Start here; the app advances it (engine/app/App.cpp), everything else reads it.

#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The app advances it once per frame and once per physics step;
// everything else reads it through the static accessors. During a physics step
// (and the trigger notifications it delivers) the frame time reads as the fixed
// step length and the game time as the time of that step.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled duration of the current frame (the fixed step inside physics steps).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start (the step's time inside physics steps).
    static double Now();
    static double UnscaledNow();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames begun since start; the first frame is frame 1.
    static std::int64_t FrameCount();
    static bool InPhysicsStep();

    // Driven by the app's frame loop.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    // Returns how many physics steps this frame owes (accumulated from frame time).
    static int PhysicsStepsDue();
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
};

}  // namespace engine
