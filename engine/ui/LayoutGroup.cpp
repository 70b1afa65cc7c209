/*
 * Runs a layout over the active children that have a rect, and remembers the child list and the
 * global rect change count so that ApplyIfStale can skip a pass whose inputs are unchanged.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(const Padding& padding) {
    padding_ = padding;
    SettingsChanged();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildrenNow() const {
    std::vector<RectTransform*> children;
    for (SceneObject* child : Object().Children()) {
        if (child->ActiveSelf()) {
            if (RectTransform* rect = child->GetBehaviour<RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    return children;
}

void LayoutGroup::Apply() {
    if (applying_) {
        return;
    }
    applying_ = true;
    lastChildren_ = LayoutChildrenNow();
    LayoutChildren(lastChildren_);
    // Read after LayoutChildren, because placing children through rect setters raises the count;
    // an earlier reading would look stale at once.
    lastChangeCount_ = RectTransform::ChangeCount();
    applying_ = false;
}

void LayoutGroup::ApplyIfStale() {
    if (applying_) {
        return;
    }
    if (lastChangeCount_ == RectTransform::ChangeCount() && lastChildren_ == LayoutChildrenNow()) {
        return;
    }
    Apply();
}

}  // namespace engine
