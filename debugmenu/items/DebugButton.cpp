/*
 * Builds an action row, with Init raising OnFinish last so that its listeners find the description
 * and the callback already in place.
 */
#include "debugmenu/items/DebugButton.h"

#include "engine/ui/Text.h"

void DebugButton::Init(const std::string& description, engine::Callback<void()> onButtonClicked) {
    SetItemDescription(description);
    OnButtonClicked(std::move(onButtonClicked));
    OnFinish.Raise();
}

DebugButton& DebugButton::SetItemDescription(const std::string& description) {
    EasyDebugBase::SetItemDescription(description);
    return *this;
}

// Adds to the callbacks already there; an empty one is skipped, so Init also works without a
// callback.
DebugButton& DebugButton::OnButtonClicked(engine::Callback<void()> callback) {
    if (callback) {
        OnButtonClickedEv.Add(std::move(callback));
    }
    return *this;
}

void DebugButton::ShowDescription(const std::string& description) {
    if (valueDescriptionLabel != nullptr) {
        valueDescriptionLabel->SetText(description);
    }
}
