#include "gameplay/player/NewJoystick.h"

#include <glm/geometric.hpp>

#include "core/input/InputManager.h"
#include "core/ui/UIService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"

namespace Zipwell::Scripts {

namespace {

InputManager* TouchInput() {
    return InputManager::Instance.Get();
}

bool AnyHeld(engine::Key a, engine::Key b) {
    return engine::Input::KeyHeld(a) || engine::Input::KeyHeld(b);
}

}  // namespace

glm::vec3 NewJoystick::Direction() const {
    if (!isPressing) {
        return KeysSteer() ? KeyboardDirection() : glm::vec3(0.0f);
    }
    glm::vec2 d = glm::vec2(dragPos.x - tapPos.x, dragPos.y - tapPos.y) / radius;
    if (glm::dot(d, d) > 1.0f) {
        d = glm::normalize(d);
    }
    return {d.x, 0.0f, d.y};
}

glm::vec3 NewJoystick::KeyboardDirection() {
    using engine::Key;
    const float x =
        (AnyHeld(Key::Right, Key::D) ? 1.0f : 0.0f) - (AnyHeld(Key::Left, Key::A) ? 1.0f : 0.0f);
    const float z =
        (AnyHeld(Key::Up, Key::W) ? 1.0f : 0.0f) - (AnyHeld(Key::Down, Key::S) ? 1.0f : 0.0f);
    glm::vec3 d(x, 0.0f, z);
    if (glm::dot(d, d) > 1.0f) {
        d = glm::normalize(d);
    }
    return d;
}

bool NewJoystick::KeysSteer() {
    // The keys are heard only where a finger would be: not while the touch input is switched
    // off (the inventory room does that) and not while a screen field takes the typing.
    const InputManager* input = TouchInput();
    return input != nullptr && input->Object().ActiveInHierarchy() && input->Enabled() &&
           engine::UiEventSystem::Focused() == nullptr;
}

glm::vec3 NewJoystick::Center() const {
    if (useStaticPosition && staticPosition != nullptr) {
        return staticPosition->Position();
    }
    return tapPos;
}

void NewJoystick::Enable(bool enabled) {
    if (InputManager* input = TouchInput()) {
        const auto tap = engine::Bind(this, &NewJoystick::OnTap);
        input->OnTapEv.Remove(tap);
        input->OnTapEv.Add(tap);
    } else {
        engine::Log::Error("NewJoystick: there is no touch input; touches will not steer");
    }
    Object().SetActive(enabled);
}

void NewJoystick::OnFirstFrame() {
    if (!(radius > 0.0f)) {
        // Direction divides by it: a zero or negative radius would steer with NaN.
        engine::Log::Warning("NewJoystick: radius must be positive; using 150 pixels");
        radius = kDefaultRadius;
    }
    bool shown = true;
    if (UIService* ui = UIService::Instance.Get()) {
        shown = ui->JoystickEnabled();
    } else {
        engine::Log::Warning("NewJoystick: no UI service to say whether it is shown; showing it");
    }
    Enable(shown);
    if (joystick != nullptr) {
        joystick->SetActive(initOn);
    }
}

void NewJoystick::OnDestroyed() {
    // The touch input survives the scene; it must not keep calling into a dead
    // joystick.
    if (InputManager* input = TouchInput()) {
        input->OnTapEv.Remove(engine::Bind(this, &NewJoystick::OnTap));
        input->OnReleaseEv.Remove(engine::Bind(this, &NewJoystick::OnRelease));
        input->OnDragEv.Remove(engine::Bind(this, &NewJoystick::OnDrag));
    }
}

void NewJoystick::OnTap() {
    if (InputManager* input = TouchInput()) {
        input->OnTapEv.Remove(engine::Bind(this, &NewJoystick::OnTap));
        input->OnReleaseEv.Add(engine::Bind(this, &NewJoystick::OnRelease));
        input->OnDragEv.Add(engine::Bind(this, &NewJoystick::OnDrag));
    }
    tapPos = dragPos = engine::Input::PointerPosition();
    if (joystick != nullptr) {
        joystick->SetPosition(Center());
        joystick->SetActive(true);
    }
    if (moveableJoystick != nullptr) {
        moveableJoystick->SetLocalPosition(glm::vec3(0.0f));
    }
    isPressing = true;
}

void NewJoystick::OnDrag(glm::vec2 /*offset*/) {
    // The pointer itself, not the drag offset: the offset counts from where the
    // drag began, which lies past the platform's drag threshold rather than where
    // the finger went down.
    dragPos = engine::Input::PointerPosition();
    glm::vec3 offset = dragPos - tapPos;
    if (glm::dot(offset, offset) > radius * radius) {
        offset = glm::normalize(offset) * radius;
    }
    if (moveableJoystick != nullptr) {
        moveableJoystick->SetPosition(Center() + offset);
    }
}

void NewJoystick::OnRelease() {
    isPressing = false;
    if (InputManager* input = TouchInput()) {
        input->OnReleaseEv.Remove(engine::Bind(this, &NewJoystick::OnRelease));
        input->OnDragEv.Remove(engine::Bind(this, &NewJoystick::OnDrag));
        input->OnTapEv.Add(engine::Bind(this, &NewJoystick::OnTap));
    }
    if (moveableJoystick != nullptr) {
        moveableJoystick->SetPosition(Center());
    }
    if (turnOffOnRelease && joystick != nullptr) {
        joystick->SetActive(false);
    }
}

}  // namespace Zipwell::Scripts
