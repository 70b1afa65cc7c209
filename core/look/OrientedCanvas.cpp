#include "core/look/OrientedCanvas.h"

#include <glm/vec2.hpp>

#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace look {

void OrientedCanvas::Apply() {
    engine::Canvas* canvas = Object().GetBehaviour<engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    const glm::vec2 size =
        landscape ? glm::vec2(kLongSide, kShortSide) : glm::vec2(kShortSide, kLongSide);
    if (canvas->ReferenceSize() != size) {
        canvas->SetReferenceSize(size);
    }
}

}  // namespace look
