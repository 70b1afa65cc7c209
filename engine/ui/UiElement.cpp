/*
 * Gives UI elements their rectangle, looked up once and then cached, and one press list shared by
 * all controls. UiRect adds a missing RectTransform, while PixelRect only looks for one.
 */
#include "engine/ui/UiElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CallbackList<UiElement&>& UiElement::OnAnyPress() {
    static CallbackList<UiElement&> presses;
    return presses;
}

RectTransform& UiElement::UiRect() const {
    if (RectTransform* rect = rect_.Get()) {
        return *rect;
    }
    RectTransform& rect = RectTransform::Of(Object());
    rect_ = &rect;
    return rect;
}

ScreenRect UiElement::PixelRect() const {
    RectTransform* rect = rect_.Get();
    if (rect == nullptr) {
        rect = Object().GetBehaviour<RectTransform>();
        rect_ = rect;
    }
    if (rect != nullptr) {
        return rect->Rect();
    }
    // With no rect, the element is a zero-size rectangle at the object's position.
    const glm::vec2 p(Object().Position());
    return {p, p};
}

}  // namespace engine
