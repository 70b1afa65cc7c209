#pragma once

#include <string>
#include <vector>

#include "debugmenu/items/EasyDebugBaseSaveable.h"
#include "debugmenu/stores/DebugData.h"
#include "engine/base/Callback.h"
#include "engine/scene/Template.h"

class DebugToggleGroupToken;
namespace engine {
class SceneObject;
class Text;
class ToggleGroup;
}  // namespace engine

// The index of the one selected option out of options added at run time, stored under
// "DebugToggleGroup" + the item key. It loads after every added option, so the stored option
// is selected as soon as it exists; an index beyond the options is only recorded until an
// option with that index is added.
class DebugToggleGroup : public EasyDebugBaseSaveable<int, DebugToggleGroup> {
public:
    static constexpr const char* DEBUG_PREF_KEY = "DebugToggleGroup";

    // Set on the template.
    engine::Template optionTokenPrefab;
    engine::SceneObject* toggleTokensContainer = nullptr;
    engine::ToggleGroup* toggleGroup = nullptr;
    engine::Text* debugLabel = nullptr;

    const std::vector<DebugToggleGroupToken*>& AllDebugToggleTokens() const {
        return allDebugToggleTokens;
    }

    // Description and label, custom key and strategy; nothing is loaded.
    DebugToggleGroup& Init(const std::string& description, const std::string& customPrefKey,
                           Strategy* strategy);
    DebugToggleGroupToken& CreateToggleOption(const std::string& optionDescription,
                                              engine::Callback<void()> onOptionEnabled);
    DebugToggleGroup& CreateToggleOption(const std::string& optionDescription,
                                         engine::Callback<void()> onOptionEnabled,
                                         DebugToggleGroupToken*& token);

    // Selects the option with that index, if there is one; never saves by itself (the option
    // turning on does, through the group's handler).
    void UpdateValue(int newValue);
    void ResetValue() { UpdateValue(0); }
    DebugToggleGroupData GetDebugGroupData() const { return DebugToggleGroupData{currentValue}; }

protected:
    std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
    void ShowDescription(const std::string& description) override;

private:
    std::vector<DebugToggleGroupToken*> allDebugToggleTokens;
    int indexSum = 0;
};
