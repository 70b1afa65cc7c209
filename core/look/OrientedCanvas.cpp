/*
 * Matches the canvas's reference size to the screen's orientation on creation and on every frame,
 * so a resized window is picked up.
 */
#include "core/look/OrientedCanvas.h"

#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace look {

void OrientedCanvas::Orient() const {
    engine::Canvas* canvas = Object().GetBehaviour<engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    // A square screen counts as upright.
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    const float shortSide = engine::Canvas::kReferenceWidth;
    const float longSide = engine::Canvas::kReferenceHeight;
    const glm::vec2 wanted =
        landscape ? glm::vec2(longSide, shortSide) : glm::vec2(shortSide, longSide);
    // The size is written only when it differs, not every frame.
    if (canvas->ReferenceSize() != wanted) {
        canvas->SetReferenceSize(wanted);
    }
}

}  // namespace look
