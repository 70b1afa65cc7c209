/*
 * Scrolls by moving the content object itself. The offset is not stored but measured from the two
 * pixel rectangles at each read, and drags pass through the clamping SetScrollOffset.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollView::ScrollOffset() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    return content->Rect().max.y - PixelRect().max.y;
}

float ScrollView::MaxScroll() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    return std::max(0.0f, content->Rect().Height() - PixelRect().Height());
}

void ScrollView::SetScrollOffset(float pixels) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    // Content 500 high in a viewport 300 high scrolls up to 200, so a request for 230 stops there.
    const float wanted = std::clamp(pixels, 0.0f, MaxScroll());
    const float shift = wanted - ScrollOffset();
    if (shift != 0.0f) {
        SceneObject& object = content->Object();
        // Screen y grows upward, so a larger offset raises the content.
        object.SetPosition(object.Position() + glm::vec3(0.0f, shift, 0.0f));
    }
}

void ScrollView::OnBeginDrag(const PointerEventData& /*event*/) {
    dragging_ = true;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    SetScrollOffset(ScrollOffset() + event.delta.y);
}

void ScrollView::OnEndDrag(const PointerEventData& /*event*/) {
    dragging_ = false;
}

}  // namespace engine
