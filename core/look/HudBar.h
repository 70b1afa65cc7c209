#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace look {

// A slider that only shows a value: the HUD's experience and speed bars. The gameplay views
// write its value like any slider's; it draws nothing itself and lets presses through to the
// touch input below (the top of the screen steers the runner like the rest), while its fill
// image, a filled child, follows the value after every frame. The fill's colour stays the
// views' to set (the speed bar's gradient).
class HudBar : public engine::Slider {
public:
    // Set by the designer: a filled, horizontal image inside the bar.
    engine::Image* fill = nullptr;
    // Seconds a drop from full to empty takes on screen; 0 shows every change at once. Rises
    // always show at once.
    float drainTime = 0.0f;

    void OnCreate() override { SyncFill(); }
    void AfterFrame() override;

    bool IsHitTarget() const override { return false; }
    void Paint(engine::UiPainter& /*painter*/) const override {}

    // The fill shows the value now (the frame's own pass does it too).
    void SyncFill() const;
};

}  // namespace look
