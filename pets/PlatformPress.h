#pragma once

#include "engine/base/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

// The pressed look of a walk-on platform (the shop's, the tutorial's launcher and areas): the
// moving top gives a little wobble and sinks, and its button and figure fade to grey; raised,
// the top comes back up and the two take their captured colours again (the tutorial's platforms
// are never raised). A platform holds one and captures its raised look on its first frame.
class PlatformPress {
public:
    static constexpr float kDepth = 0.15f;
    static constexpr engine::Color kPressedColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float kPunchDuration = 0.5f;
    // How long the top takes to sink or rise.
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
    void Raise() const;
};
