#include "core/look/HudBar.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace look {

void HudBar::SyncFill() const {
    if (fill != nullptr) {
        fill->SetFillAmount(NormalizedValue());
    }
}

void HudBar::AfterFrame() {
    if (fill == nullptr) {
        return;
    }
    const float value = NormalizedValue();
    const float shown = fill->FillAmount();
    if (drainTime > 0.0f && shown > value) {
        // A drop (the bar spent on a level-up) empties visibly rather than in one frame.
        fill->SetFillAmount(std::max(value, shown - engine::Time::DeltaTime() / drainTime));
        return;
    }
    fill->SetFillAmount(value);
}

}  // namespace look
