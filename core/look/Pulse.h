// core/look: how things look alive on screen: behaviours any subsystem or content puts on its
// objects (pulse, spin, scrolling textures, rising labels, punches, HUD bars, the edge
// pointer, canvases and rectangles placed by orientation, the save-problem banner).
// Depends on: engine/app.
// Start here (the simplest: a breathing scale), then Spin.h, RisingLabel.h and HudBar.h.

#pragma once

#include "engine/scene/Behaviour.h"

namespace look {

// Breathes its object's scale in and out around the scale it was built with: the house way of
// saying "this is available" (the level-up hint, the tap-to-start hint, open portals' signs).
class Pulse : public engine::Behaviour {
public:
    explicit Pulse(float amount = 0.06f, float period = 1.2f) : amount(amount), period(period) {}

    // Fraction of the scale added at the peak.
    float amount;
    float period;

    void OnCreate() override;
    void OnFrame() override;

private:
    float baseScale = 1.0f;
};

}  // namespace look
