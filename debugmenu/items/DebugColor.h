#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"

namespace engine {
class ColorPicker;
class Text;
}  // namespace engine

// A colour edited with a colour picker, stored as its record JSON text under "DebugColor" +
// the item key. (The prefix keeps a colour from ever landing on a progress key such as
// "PlayerEnergyCoins" because of its description.)
//
// The picker always shows the item's value: a page record or reset moves it too, so the next
// edit starts from the pasted colour rather than the one before.
class DebugColor : public EasyDebugBaseSaveable<engine::Color, DebugColor> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugColor";

    // Raised by every UpdateValue.
    engine::CallbackList<engine::Color> OnColorValueChanged;

    // Set on the template.
    engine::ColorPicker* colorPicker = nullptr;
    engine::Text* valueLabel = nullptr;

    DebugColor& OnValueChanged(engine::Callback<void(engine::Color)> callback);
    DebugColor& Init(const std::string& description, const std::string& customPrefKey,
                     Strategy* strategy, const engine::Color& defaultColor,
                     engine::Callback<void(engine::Color)> callback);
    // Loads the stored colour or the default into the picker and the value, then raises
    // OnFinish.
    EasyDebugBase& Finish() override;

    // The picker's reports, page records.
    void UpdateValue(engine::Color color);
    void ResetValue() { UpdateValue(defaultValue); }
    DebugColorData GetDebugColorData() const { return DebugColorData{currentValue}; }

    // Hears the picker from here on.
    void OnFirstFrame() override;

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
    void ShowDescription(const std::string& description) override;
};
