#pragma once

#include "engine/scene/Behaviour.h"

class SimpleFollowCamera;

// Cuts the follow camera to its place when its target jumps far (a portal's warp to another
// world, 300 units away), instead of letting it glide across the empty map between the areas.
// Sits on the camera rig; the gliding follow is left alone for every ordinary move.
class CameraCut : public engine::Behaviour {
public:
    explicit CameraCut(SimpleFollowCamera& follow) : follow(&follow) {}

    // Farther than any run in one frame, nearer than the space between two areas.
    static constexpr float kCutDistance = 40.0f;

    void AfterFrame() override;

private:
    SimpleFollowCamera* follow;
};
