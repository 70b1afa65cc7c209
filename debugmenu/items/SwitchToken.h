#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Toggle;
}  // namespace engine

// The drawing of a debug switch: every frame its handle glides toward the on or off marker and
// its background blends toward the matching colour, in unscaled time so that it still moves
// while game time stands still. All fields are set on the template.
class SwitchToken : public engine::Behaviour {
public:
    // Within this many screen pixels of its target the handle snaps onto it.
    static constexpr float kSnapDistance = 2.0f;

    engine::Color offColor = engine::Color::Grey();
    engine::Color onColor = engine::Color::Green();
    engine::Image* switchBackgroundImage = nullptr;
    // Per second.
    float switchSpeed = 10.0f;
    engine::RectTransform* onPosition = nullptr;
    engine::RectTransform* offPosition = nullptr;
    engine::SceneObject* switchHandle = nullptr;
    engine::Toggle* switchToggle = nullptr;

    engine::Toggle& SwitchToggle() const { return *switchToggle; }
    // The final state at once: the handle on its target, the exact target colour.
    void InstantUpdateVisualSwitch();

    void OnFrame() override;

private:
    void Step(float t);
};
