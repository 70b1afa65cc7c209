/*
 * Repeats a click from the frame hook while a press flag is up; the pointer and disable handlers
 * run the base behaviour first, then change the flag.
 */
#include "debugmenu/HoldedButton.h"

void HoldedButton::OnPointerDown(const engine::PointerEventData& event) {
    Button::OnPointerDown(event);
    Holded = true;
}

void HoldedButton::OnPointerUp(const engine::PointerEventData& event) {
    Button::OnPointerUp(event);
    Holded = false;
}

void HoldedButton::OnPointerExit(const engine::PointerEventData& event) {
    Button::OnPointerExit(event);
    Holded = false;
}

void HoldedButton::OnFrame() {
    // Losing interactability pauses the clicks without clearing the flag.
    if (Holded && Interactable()) {
        OnClick().Raise();
    }
}

void HoldedButton::OnDisable() {
    Button::OnDisable();
    Holded = false;
}
