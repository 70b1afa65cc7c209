#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the active children from the top down in sibling (creation) order, each
// keeping its own height, with spacing between them. By default each child is
// stretched to the width between the paddings. With fit-height on, the container's
// own height follows its children (what a scroll view's content wants).
class VerticalLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ControlChildWidth() const { return controlChildWidth_; }
    void SetControlChildWidth(bool control);
    bool FitHeight() const { return fitHeight_; }
    void SetFitHeight(bool fit);
    // Paddings, children's heights and spacings.
    float PreferredHeight() const;

protected:
    void LayoutChildren(const std::vector<RectTransform*>& children) override;

private:
    float spacing_ = 0.0f;
    bool controlChildWidth_ = true;
    bool fitHeight_ = false;
};

}  // namespace engine
