#pragma once

#include "engine/scene/Behaviour.h"

// Bobs a label up and down. The offset is added to the label's position every frame rather
// than set from a fixed base, so it swings about a point near its start with an amplitude
// of about realAmplitude / (frame time x speed).
class FloatingText : public engine::Behaviour {
public:
    // Set by the level designer.
    float speed = 4.0f;
    float amplitude = 0.25f;
    // amplitude / 100, from the first frame on.
    float realAmplitude = 0.0f;

    void OnFirstFrame() override;
    void OnFrame() override;
};
