#include "debugmenu/items/DebugToggleGroup.h"

#include "debugmenu/items/DebugToggleGroupToken.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

DebugToggleGroup& DebugToggleGroup::Init(const std::string& description,
                                         const std::string& customPrefKey, Strategy* strategy) {
    SetItemDescription(description);
    SetCustomItemPref(customPrefKey);
    SetSaveDataStrategy(strategy);
    return *this;
}

DebugToggleGroupToken& DebugToggleGroup::CreateToggleOption(
    const std::string& optionDescription, engine::Callback<void()> onOptionEnabled) {
    DebugToggleGroupToken* token = Object().GetWorld().Instantiate<DebugToggleGroupToken>(
        optionTokenPrefab, toggleTokensContainer);
    token->Init(optionDescription, indexSum, std::move(onOptionEnabled));
    const int index = indexSum;
    engine::ObjectRef<DebugToggleGroup> self(this);
    // After the caller's callback: the option's own report comes first.
    token->OnOptionEnabledEv.Add([self, index]() {
        if (DebugToggleGroup* group = self.Get()) {
            group->currentValue = index;
            group->Save();
        }
    });
    token->TokenToggle().SetGroup(toggleGroup);
    allDebugToggleTokens.push_back(token);
    ++indexSum;
    UpdateValue(StoredOrDefault());
    return *token;
}

DebugToggleGroup& DebugToggleGroup::CreateToggleOption(const std::string& optionDescription,
                                                       engine::Callback<void()> onOptionEnabled,
                                                       DebugToggleGroupToken*& token) {
    token = &CreateToggleOption(optionDescription, std::move(onOptionEnabled));
    return *this;
}

void DebugToggleGroup::UpdateValue(int newValue) {
    currentValue = newValue;
    if (newValue >= 0 && newValue < static_cast<int>(allDebugToggleTokens.size())) {
        allDebugToggleTokens[static_cast<std::size_t>(newValue)]->TokenToggle().SetIsOn(true);
    }
}

void DebugToggleGroup::ShowDescription(const std::string& description) {
    if (debugLabel != nullptr) {
        debugLabel->SetText(description);
    }
}
