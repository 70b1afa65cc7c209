#include "debugmenu/items/DebugToggle.h"

#include "debugmenu/items/SwitchToken.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

engine::Toggle& DebugToggle::CurrentToggle() const {
    return switchToggle->SwitchToggle();
}

DebugToggle& DebugToggle::OnValueChanged(engine::Callback<void(bool)> callback) {
    if (callback) {
        OnToggleChanged.Add(std::move(callback));
    }
    return *this;
}

DebugToggle& DebugToggle::Init(const std::string& description, const std::string& customPrefKey,
                               Strategy* strategy, engine::Callback<void(bool)> onToggleChanged,
                               bool defaultState) {
    SetSaveDataStrategy(strategy);
    SetItemDescription(description);
    SetCustomItemPref(customPrefKey);
    SetDefaultValue(defaultState);
    OnValueChanged(std::move(onToggleChanged));
    Finish();
    return *this;
}

EasyDebugBase& DebugToggle::Finish() {
    UpdateValue(StoredOrDefault(), true);
    OnFinish.Raise();
    return *this;
}

void DebugToggle::OnSwitchClickedHandler(bool enabled) {
    UpdateValue(enabled, false);
    OnToggleChanged.Raise(enabled);
    Save();
}

void DebugToggle::UpdateValue(bool newValue, bool instantUpdate) {
    engine::Toggle& toggle = CurrentToggle();
    toggle.SetIsOn(newValue);
    currentValue = toggle.IsOn();
    if (instantUpdate) {
        switchToggle->InstantUpdateVisualSwitch();
    }
}

DebugBoolData DebugToggle::GetDebugBoolData() const {
    return DebugBoolData{CurrentToggle().IsOn()};
}

void DebugToggle::ShowDescription(const std::string& description) {
    if (valueLabel != nullptr) {
        valueLabel->SetText(description);
    }
}
