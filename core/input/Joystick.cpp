#include "core/input/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/input/InputManager.h"
#include "core/ui/UIService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

engine::ObjectRef<Joystick> Joystick::Instance;

void Joystick::OnCreate() {
    Instance = this;
}

void Joystick::OnFirstFrame() {
    bool enabled = true;
    if (UIService::Instance) {
        enabled = UIService::Instance->JoystickEnabled();
    } else {
        engine::Log::Warning("Joystick: there is no UI service to say whether it is shown");
    }
    Enable(enabled);
    if (joystick != nullptr) {
        joystick->SetActive(initOn);
    }
}

void Joystick::OnDestroyed() {
    if (!InputManager::Instance) {
        return;
    }
    InputManager::Instance->OnReleaseEv.Remove(engine::Bind(this, &Joystick::OnRelease));
    InputManager::Instance->OnDragEv.Remove(engine::Bind(this, &Joystick::OnDrag));
    InputManager::Instance->OnTapEv.Remove(engine::Bind(this, &Joystick::OnTap));
}

void Joystick::Enable(bool enabled) {
    if (InputManager::Instance) {
        InputManager::Instance->OnTapEv.Remove(engine::Bind(this, &Joystick::OnTap));
        InputManager::Instance->OnTapEv.Add(engine::Bind(this, &Joystick::OnTap));
    } else {
        engine::Log::Error("Joystick: there is no touch input to hear");
    }
    Object().SetActive(enabled);
}

glm::vec3 Joystick::Center() const {
    if (useStaticPosition && staticPosition != nullptr) {
        return staticPosition->Position();
    }
    return tapPos;
}

glm::vec3 Joystick::Direction() const {
    const glm::vec3 offset(dragPos.x - tapPos.x, 0.0f, dragPos.y - tapPos.y);
    // A radius of zero or less leaves no scale to divide by: any deflection is a full one.
    glm::vec3 direction = radius > 0.0f ? offset / radius : engine::Normalize(offset);
    if (glm::dot(direction, direction) > 1.0f) {
        direction = engine::Normalize(direction);
    }
    return direction;
}

void Joystick::OnTap() {
    if (!InputManager::Instance) {
        return;
    }
    InputManager& input = *InputManager::Instance;
    input.OnTapEv.Remove(engine::Bind(this, &Joystick::OnTap));
    input.OnReleaseEv.Add(engine::Bind(this, &Joystick::OnRelease));
    input.OnDragEv.Add(engine::Bind(this, &Joystick::OnDrag));
    tapPos = engine::Input::PointerPosition();
    // The last press's drag point would read as a deflection from the new press until its
    // first drag; a fresh press starts at rest.
    dragPos = tapPos;
    const glm::vec3 center = Center();
    if (joystick != nullptr) {
        joystick->SetPosition(center);
        joystick->SetActive(true);
    }
    PlaceKnob(center);
}

void Joystick::OnDrag(glm::vec2 /*offset*/) {
    dragPos = engine::Input::PointerPosition();
    glm::vec3 delta = dragPos - tapPos;
    const float reach = std::max(radius, 0.0f);
    if (glm::length(delta) > reach) {
        delta = engine::Normalize(delta) * reach;
    }
    PlaceKnob(Center() + delta);
}

void Joystick::OnRelease() {
    if (InputManager::Instance) {
        InputManager& input = *InputManager::Instance;
        input.OnReleaseEv.Remove(engine::Bind(this, &Joystick::OnRelease));
        input.OnDragEv.Remove(engine::Bind(this, &Joystick::OnDrag));
        input.OnTapEv.Add(engine::Bind(this, &Joystick::OnTap));
    }
    PlaceKnob(Center());
    if (turnOffOnRelease && joystick != nullptr) {
        joystick->SetActive(false);
    }
}

// The knob is placed by world position (screen pixels), wherever it sits in the hierarchy:
// under the base, under a scaled canvas or at the screen's origin, it lands on the same pixel.
void Joystick::PlaceKnob(const glm::vec3& position) {
    if (moveableJoystick != nullptr) {
        moveableJoystick->SetPosition(position);
    }
}
