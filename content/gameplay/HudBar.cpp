/*
 * Copies the bar's normalized value to its fill image, if set.
 */
#include "content/gameplay/HudBar.h"

namespace content {

void HudBar::SyncFill() const {
    if (fill != nullptr) {
        fill->SetFillAmount(NormalizedValue());
    }
}

}  // namespace content
