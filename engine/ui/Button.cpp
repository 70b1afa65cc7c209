/*
 * Turns pointer events into clicks and tints. The handlers only record pressed_ and inside_, then
 * call UpdateLook, which picks the tint afresh from the current flags, with disabled taking
 * precedence over pressed.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    UpdateLook();
}

UiGraphic* Button::TargetGraphic() const {
    // hasTarget_ tells a target that was set, even to null, from one never set; only the latter
    // falls back to the object's own graphic.
    return hasTarget_ ? target_.Get() : Object().GetBehaviour<UiGraphic>();
}

void Button::SetTargetGraphic(UiGraphic* graphic) {
    if (UiGraphic* old = TargetGraphic()) {
        // Without this reset, the graphic being replaced would keep its pressed or disabled tint.
        old->SetTint(Color::White());
    }
    target_ = graphic;
    hasTarget_ = true;
    UpdateLook();
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    pressed_ = true;
    inside_ = true;
    UpdateLook();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    pressed_ = false;
    UpdateLook();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (interactable_) {
        Click();
    }
}

void Button::Click() {
    Pressed();
    onClick_.Raise();
}

void Button::OnPointerExit(const PointerEventData& /*event*/) {
    // No handler here sets inside_ again on re-entry, so the pressed look returns only with the
    // next press.
    inside_ = false;
    UpdateLook();
}

void Button::OnDisable() {
    pressed_ = false;
    inside_ = false;
    UpdateLook();
}

void Button::UpdateLook() {
    UiGraphic* graphic = TargetGraphic();
    if (graphic == nullptr) {
        return;
    }
    if (!interactable_) {
        graphic->SetTint(kDisabledTint);
    } else if (IsPressed()) {
        graphic->SetTint(kPressedTint);
    } else {
        graphic->SetTint(Color::White());
    }
}

}  // namespace engine
