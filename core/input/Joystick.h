#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
}

// The older on-screen joystick: a base shown where the finger goes down (or at a fixed place)
// and a knob that follows the finger within `radius` pixels. Hears the touch input's tap, drag
// and release lists and gives the deflection as a direction in the ground plane. Unlike the
// player's joystick it keeps its last deflection after the finger is lifted.
class Joystick : public engine::Behaviour {
public:
    // Set on creation.
    static engine::ObjectRef<Joystick> Instance;

    // --- designer ---
    engine::SceneObject* staticPosition = nullptr;
    bool useStaticPosition = false;
    bool turnOffOnRelease = false;
    bool initOn = false;
    // The base graphic and the knob (screen-space objects; world positions are pixels).
    engine::SceneObject* joystick = nullptr;
    engine::SceneObject* moveableJoystick = nullptr;
    float radius = 150.0f;

    // Pointer positions in screen pixels, z = 0.
    glm::vec3 tapPos{0.0f};
    glm::vec3 dragPos{0.0f};

    // Screen right as world +x, screen up as world +z, scaled so that a drag of `radius`
    // pixels or more has length 1.
    glm::vec3 Direction() const;
    glm::vec3 Center() const;
    // Subscribes the tap handler exactly once and shows or hides this object. Hidden, the
    // joystick still hears taps.
    void Enable(bool enabled);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnTap();
    void OnDrag(glm::vec2 offset);
    void OnRelease();
    void PlaceKnob(const glm::vec3& position);
};
