#pragma once

#include "engine/ui/Button.h"

// A button that keeps clicking once per frame while it is held over. Leaving it, releasing it
// or its going inactive stops the repetition at once.
//
// With no repeat delay it clicks from the first frame held, and once more on release over it:
// for controls that scale by frame time (the camera's moves). With a delay it is a step
// control: one click when pressed, none on release, and per frame only once held that long,
// so a tap is exactly one step.
class HoldedButton : public engine::Button {
public:
    bool Holded = false;
    // Seconds of real time; 0: none.
    float repeatDelay = 0.0f;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
    void OnFrame() override;

protected:
    void OnDisable() override;

private:
    float heldFor = 0.0f;
};
