/*
 * Counts how long a press has lasted and turns it into clicks. The pointer handlers set and clear
 * the held state, and OnFrame reads it to decide between waiting and clicking.
 */
#include "debugmenu/items/HoldedButton.h"

#include "engine/time/Time.h"

void HoldedButton::OnPointerDown(const engine::PointerEventData& event) {
    Button::OnPointerDown(event);
    Holded = true;
    heldFor = 0.0f;
    if (repeatDelay > 0.0f && Interactable()) {
        Click();
    }
}

void HoldedButton::OnPointerUp(const engine::PointerEventData& event) {
    Button::OnPointerUp(event);
    Holded = false;
}

void HoldedButton::OnPointerClick(const engine::PointerEventData& event) {
    // A step control has clicked on the press already.
    if (repeatDelay <= 0.0f) {
        Button::OnPointerClick(event);
    }
}

void HoldedButton::OnPointerExit(const engine::PointerEventData& event) {
    Button::OnPointerExit(event);
    Holded = false;
}

void HoldedButton::OnFrame() {
    if (!Holded || !Interactable()) {
        return;
    }
    // The frame that reaches the delay still returns: at 0.5 with 0.25-second frames, two frames
    // wait and the third clicks.
    if (repeatDelay > 0.0f && heldFor < repeatDelay) {
        heldFor += engine::Time::UnscaledDeltaTime();
        return;
    }
    Click();
}

void HoldedButton::OnDisable() {
    Button::OnDisable();
    Holded = false;
}
