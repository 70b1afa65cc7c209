#include "debugmenu/items/DebugToggleGroupToken.h"

#include "engine/ui/Text.h"

void DebugToggleGroupToken::Init(const std::string& optionDescription, int index,
                                 engine::Callback<void()> onOptionEnabled) {
    SetItemDescription(optionDescription);
    OnOptionEnabled(std::move(onOptionEnabled));
    toggleIndex = index;
    OnFinish.Raise();
}

DebugToggleGroupToken& DebugToggleGroupToken::OnOptionEnabled(engine::Callback<void()> callback) {
    if (callback) {
        OnOptionEnabledEv.Add(std::move(callback));
    }
    return *this;
}

DebugToggleGroupToken& DebugToggleGroupToken::SetItemDescription(const std::string& description) {
    EasyDebugBase::SetItemDescription(description);
    return *this;
}

void DebugToggleGroupToken::OnToggled(bool enabled) {
    if (enabled) {
        OnOptionEnabledEv.Raise();
    }
}

void DebugToggleGroupToken::ShowDescription(const std::string& description) {
    if (optionDescriptionLabel != nullptr) {
        optionDescriptionLabel->SetText(description);
    }
}
