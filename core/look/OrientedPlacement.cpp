/*
 * Compares the screen's orientation with the one last applied and rewrites the rectangle only when
 * they differ.
 */
#include "core/look/OrientedPlacement.h"

#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace look {

void OrientedPlacement::Apply() {
    const int onItsSide = engine::Screen::Width() > engine::Screen::Height() ? 1 : 0;
    // The initial -1 matches neither orientation, so the first call places the rectangle.
    if (onItsSide == applied) {
        return;
    }
    applied = onItsSide;
    const Placement& placement = onItsSide == 1 ? landscape : portrait;
    engine::RectTransform& rect = engine::RectTransform::Of(Object());
    rect.SetAnchors(placement.anchor, placement.anchor);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
}

}  // namespace look
