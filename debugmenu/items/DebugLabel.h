#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

// A free text value, stored under "DebugLabel" + the item key. It takes typed text even before
// Finish; such text is saved under the key that the description and custom key give then.
class DebugLabel : public EasyDebugBaseSaveable<std::string, DebugLabel> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugLabel";

    // Raised by every UpdateValue.
    engine::CallbackList<std::string> OnValueUpdated;

    // Set on the template.
    engine::InputField* debugInputField = nullptr;
    engine::Text* valueLabel = nullptr;

    DebugLabel& OnValueChanged(engine::Callback<void(std::string)> callback);
    DebugLabel& Init(const std::string& description, const std::string& customPrefKey,
                     Strategy* strategy, engine::Callback<void(std::string)> onValueUpdated,
                     const engine::Color& backgroundColor, const std::string& defaultText);
    // Loads the stored text or the default, then raises OnFinish.
    EasyDebugBase& Finish() override;

    void UpdateValueFromInput(std::string input) { UpdateValue(input); }
    void UpdateValue(const std::string& newValue);
    void ResetValue() { UpdateValue(defaultValue); }
    DebugLabelData GetDebugLabelData() const { return DebugLabelData{currentValue}; }

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
    void ShowDescription(const std::string& description) override;
};
