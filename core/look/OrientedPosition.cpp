/*
 * Writes the local position only when the screen's orientation differs from the one last applied.
 */
#include "core/look/OrientedPosition.h"

#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"

namespace look {

void OrientedPosition::Apply() {
    // A square screen counts as upright.
    const int onItsSide = engine::Screen::Width() > engine::Screen::Height() ? 1 : 0;
    if (onItsSide == applied) {
        return;
    }
    applied = onItsSide;
    Object().SetLocalPosition(onItsSide == 1 ? landscape : portrait);
}

}  // namespace look
