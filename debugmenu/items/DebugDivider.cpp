/*
 * Sets up a heading row from a description and extra spacing; either part is skipped when the
 * template has no label or rect for it.
 */
#include "debugmenu/items/DebugDivider.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void DebugDivider::Init(const std::string& description, float spacing) {
    SetItemDescription(description);
    SetSpacing(spacing);
}

DebugDivider& DebugDivider::SetItemDescription(const std::string& description) {
    EasyDebugBase::SetItemDescription(description);
    return *this;
}

// Always starts from defaultHeight, so repeated calls don't add up: with a default of 40, spacing
// 10 gives 50 and a later 5 gives 45.
DebugDivider& DebugDivider::SetSpacing(float newSpacing) {
    if (dividerRT != nullptr) {
        dividerRT->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                             defaultHeight + newSpacing);
    }
    return *this;
}

void DebugDivider::ShowDescription(const std::string& description) {
    if (valueLabel != nullptr) {
        valueLabel->SetText(description);
    }
}
