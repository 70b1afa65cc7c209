#pragma once

#include "engine/ui/Button.h"

// A button that keeps clicking once per frame while it is held over, besides its own click on
// release. Leaving it, releasing it or its going inactive stops the repetition at once.
class HoldedButton : public engine::Button {
public:
    bool Holded = false;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
    void OnFrame() override;

protected:
    void OnDisable() override;
};
