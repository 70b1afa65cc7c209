#include "core/look/HudBar.h"

namespace look {

void HudBar::SyncFill() const {
    if (fill != nullptr) {
        fill->SetFillAmount(NormalizedValue());
    }
}

}  // namespace look
