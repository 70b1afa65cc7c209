/*
 * Keeps a colour, its listeners, its stored copy and the picker in step by sending the loaded
 * value, picker edits and resets alike through UpdateValue.
 */
#include "debugmenu/items/DebugColor.h"

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Text.h"

DebugColor& DebugColor::OnValueChanged(engine::Callback<void(engine::Color)> callback) {
    if (callback) {
        OnColorValueChanged.Add(std::move(callback));
    }
    return *this;
}

// Finish has to come last: it looks up the stored colour or the default, and the callback must
// already be added to hear that first value.
DebugColor& DebugColor::Init(const std::string& description, const std::string& customPrefKey,
                             Strategy* strategy, const engine::Color& defaultColor,
                             engine::Callback<void(engine::Color)> callback) {
    SetSaveDataStrategy(strategy);
    SetItemDescription(description);
    SetCustomItemPref(customPrefKey);
    OnValueChanged(std::move(callback));
    SetDefaultValue(defaultColor);
    Finish();
    return *this;
}

EasyDebugBase& DebugColor::Finish() {
    UpdateValue(StoredOrDefault());
    OnFinish.Raise();
    return *this;
}

// Listeners run before the save and before the picker moves, but currentValue is already the new
// colour by then.
void DebugColor::UpdateValue(engine::Color color) {
    currentValue = color;
    OnColorValueChanged.Raise(color);
    Save();
    // From the picker's own report it already shows the colour; moving it again would reset
    // its hue marker on greys mid-drag.
    if (colorPicker != nullptr && colorPicker->GetColor() != color) {
        colorPicker->SetColor(color);
    }
}

void DebugColor::OnFirstFrame() {
    if (colorPicker != nullptr) {
        colorPicker->OnColorChanged().Add(engine::Bind(this, &DebugColor::UpdateValue));
    }
}

void DebugColor::ShowDescription(const std::string& description) {
    if (valueLabel != nullptr) {
        valueLabel->SetText(description);
    }
}
