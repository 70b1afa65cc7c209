#pragma once

#include "engine/base/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

// The pressed look of the tutorial's platforms (the launcher and the tutorial areas): the
// moving top gives a little wobble and sinks, and its button and figure fade to grey. The top is
// never raised back. Each platform owns one and captures its raised look on its first frame.
class PlatformPress {
public:
    static constexpr float kDepth = 0.15f;
    static constexpr engine::Color kPressedColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float kPunchDuration = 0.5f;
    static constexpr float kSinkDuration = 0.3f;
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kFadeDelay = 0.15f;

    // Set by the level designer: the platform's moving top, and its button and figure (each
    // coloured by its first material).
    engine::SceneObject* view = nullptr;
    engine::MeshRenderer* button = nullptr;
    engine::MeshRenderer* charMesh = nullptr;

    // The raised look, as captured.
    engine::Color buttonColor;
    engine::Color charColor;
    float yDown = 0.0f;
    float yUp = 0.0f;

    // Remembers the raised look: the top's height and the two colours.
    void Capture();
    void Play() const;
};
