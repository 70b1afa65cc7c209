#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBase.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

// One option of a DebugToggleGroup. Turning it on raises OnOptionEnabledEv; turning it off
// raises nothing.
class DebugToggleGroupToken : public EasyDebugBase {
public:
    engine::CallbackList<> OnOptionEnabledEv;

    // Set on the template.
    engine::Text* optionDescriptionLabel = nullptr;
    engine::Toggle* tokenToggle = nullptr;

    int ToggleIndex() const { return toggleIndex; }
    engine::Toggle& TokenToggle() const { return *tokenToggle; }

    void Init(const std::string& optionDescription, int index,
              engine::Callback<void()> onOptionEnabled);
    DebugToggleGroupToken& OnOptionEnabled(engine::Callback<void()> callback);
    DebugToggleGroupToken& SetItemDescription(const std::string& description);

    // Bound to the option's toggle change.
    void OnToggled(bool enabled);

protected:
    void ShowDescription(const std::string& description) override;

private:
    int toggleIndex = 0;
};
