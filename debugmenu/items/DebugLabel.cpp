/*
 * Runs a text row whose loaded and later values all pass through UpdateValue, which tells the
 * listeners, refreshes the input field and saves.
 */
#include "debugmenu/items/DebugLabel.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

DebugLabel& DebugLabel::OnValueChanged(engine::Callback<void(std::string)> callback) {
    if (callback) {
        OnValueUpdated.Add(std::move(callback));
    }
    return *this;
}

// The callback, key and default are set before Finish, which picks the stored text or the default
// and raises the callback with it once during setup.
DebugLabel& DebugLabel::Init(const std::string& description, const std::string& customPrefKey,
                             Strategy* strategy, engine::Callback<void(std::string)> onValueUpdated,
                             const engine::Color& backgroundColor, const std::string& defaultText) {
    SetSaveDataStrategy(strategy);
    OnValueChanged(std::move(onValueUpdated));
    SetItemDescription(description);
    SetCustomItemPref(customPrefKey);
    SetDefaultValue(defaultText);
    SetBackgroundColor(backgroundColor);
    Finish();
    return *this;
}

EasyDebugBase& DebugLabel::Finish() {
    UpdateValue(StoredOrDefault());
    OnFinish.Raise();
    return *this;
}

void DebugLabel::UpdateValue(const std::string& newValue) {
    currentValue = newValue;
    OnValueUpdated.Raise(newValue);
    if (debugInputField != nullptr) {
        // Set without notifying, so that showing the value does not count as a new edit and call
        // back into the row.
        debugInputField->SetTextWithoutNotify(currentValue);
    }
    Save();
}

void DebugLabel::ShowDescription(const std::string& description) {
    if (valueLabel != nullptr) {
        valueLabel->SetText(description);
    }
}
