#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace Zipwell::Scripts {

// The floating on-screen joystick that steers the player. A finger going down anywhere puts
// the base under it, dragging moves the knob within `radius` pixels, and Direction turns the
// knob's offset into a direction on the ground: screen right is world +x, screen up is +z.
// It hears the touch input's tap, drag and release lists; the tap handler stays registered
// while the graphic is hidden, so touches steer even with the joystick switched off.
//
// On a desktop the arrow keys and WASD steer through the same Direction while no finger is
// down; a finger on the screen always wins. The keys go quiet whenever touches cannot steer
// (the touch input is missing or switched off, as in the inventory room) and while a screen
// field has the keyboard focus.
class NewJoystick : public engine::Behaviour {
public:
    static constexpr float kDefaultRadius = 150.0f;

    // Set by the level designer.
    engine::SceneObject* staticPosition = nullptr;
    bool useStaticPosition = false;
    bool turnOffOnRelease = false;
    bool initOn = false;
    engine::SceneObject* joystick = nullptr;
    // The knob, a child of the base.
    engine::SceneObject* moveableJoystick = nullptr;
    // Pixels the knob may leave the centre; also the drag that gives full deflection.
    float radius = kDefaultRadius;

    // Screen pixels (z = 0): where the finger went down, and where it is now.
    glm::vec3 tapPos{0.0f};
    glm::vec3 dragPos{0.0f};
    bool isPressing = false;

    // The deflection on the ground plane, at most length 1. While no finger is down: the
    // held steering keys, else zero.
    glm::vec3 Direction() const;
    // Where the joystick is drawn: the fixed place when useStaticPosition is on, else tapPos.
    glm::vec3 Center() const;
    // Registers the tap handler exactly once and shows or hides the joystick's own object.
    void Enable(bool enabled);

    // Arrows and WASD as a direction on the ground (diagonals at length 1), zero with no key
    // held or with opposite keys cancelling out.
    static glm::vec3 KeyboardDirection();
    // Whether the held keys steer now (see the class comment).
    static bool KeysSteer();

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void OnTap();
    void OnDrag(glm::vec2 offset);
    void OnRelease();
};

}  // namespace Zipwell::Scripts
