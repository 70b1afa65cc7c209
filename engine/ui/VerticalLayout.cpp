/*
 * Places children by walking a running offset down from the container's top edge, starting at the
 * top padding. Each setter ends in SettingsChanged, while LayoutChildren does the placing. Child
 * heights are kept as they are, so the fitted container height can be summed afterwards from the
 * same values.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayout::SetSpacing(float spacing) {
    spacing_ = spacing;
    SettingsChanged();
}

void VerticalLayout::SetControlChildWidth(bool control) {
    controlChildWidth_ = control;
    SettingsChanged();
}

void VerticalLayout::SetFitHeight(bool fit) {
    fitHeight_ = fit;
    SettingsChanged();
}

float VerticalLayout::PreferredHeight() const {
    float height = static_cast<float>(padding_.top + padding_.bottom);
    int count = 0;
    for (const SceneObject* child : Object().Children()) {
        if (child->ActiveSelf()) {
            if (const RectTransform* rect = child->GetBehaviour<RectTransform>()) {
                height += rect->Height();
                ++count;
            }
        }
    }
    // Gaps lie between children only: three children with spacing 5 add 10, while one child or
    // none adds nothing.
    return count > 1 ? height + spacing_ * static_cast<float>(count - 1) : height;
}

void VerticalLayout::LayoutChildren(const std::vector<RectTransform*>& children) {
    const float left = static_cast<float>(padding_.left);
    const float right = static_cast<float>(padding_.right);
    float y = static_cast<float>(padding_.top);
    for (RectTransform* child : children) {
        // Both sizes are read before the anchors change, because a rect's size depends on its
        // anchors.
        const float height = child->Height();
        const float width = child->Width();
        const glm::vec2 pivot = child->Pivot();
        // Offsets below the top anchor are negative and measured to the pivot: y 10, height 40 and
        // pivot 0.5 give -30.
        const float top = -(y + (1.0f - pivot.y) * height);
        if (controlChildWidth_) {
            child->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            child->SetSizeDelta({-(left + right), height});
            // The pivot shift makes unequal paddings come out right: left 10, right 30 and pivot
            // 0.5 give -10.
            child->SetAnchoredPosition({left - pivot.x * (left + right), top});
        } else {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta({width, height});
            child->SetAnchoredPosition({left + pivot.x * width, top});
        }
        y += height + spacing_;
    }
    if (fitHeight_) {
        RectTransform::Of(Object()).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                              PreferredHeight());
    }
}

}  // namespace engine
