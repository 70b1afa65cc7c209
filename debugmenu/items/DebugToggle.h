#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"

class SwitchToken;
namespace engine {
class Text;
class Toggle;
}  // namespace engine

// An on/off value, stored under "DebugToggle" + the item key as 1 or 0.
//
// The item hears only its toggle control: the control raises its change exactly when its state
// really changes, by a tap or from code (load, page record, reset), and only that reports and
// saves. Setting the state the control already has refreshes the value and nothing more.
class DebugToggle : public EasyDebugBaseSaveable<bool, DebugToggle> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugToggle";

    // Raised when the switch changes through its control.
    engine::CallbackList<bool> OnToggleChanged;

    // Set on the template.
    SwitchToken* switchToggle = nullptr;
    engine::Text* valueLabel = nullptr;

    engine::Toggle& CurrentToggle() const;

    DebugToggle& OnValueChanged(engine::Callback<void(bool)> callback);
    DebugToggle& Init(const std::string& description, const std::string& customPrefKey,
                      Strategy* strategy, engine::Callback<void(bool)> onToggleChanged,
                      bool defaultState);
    // Loads the stored state or the default, snapped into place, then raises OnFinish.
    EasyDebugBase& Finish() override;

    // Bound to the toggle control's change.
    void OnSwitchClickedHandler(bool enabled);
    void UpdateValue(bool newValue, bool instantUpdate);
    void ResetValue() { UpdateValue(defaultValue, true); }
    DebugBoolData GetDebugBoolData() const;

    void OnDestroyed() override { OnToggleChanged.Clear(); }

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
    void ShowDescription(const std::string& description) override;
};
