#pragma once

#include <string>

#include "debugmenu/items/EasyDebugBase.h"
#include "engine/base/Callback.h"
#include "engine/base/CallbackList.h"

namespace engine {
class Text;
}

// An action row: runs its callbacks when pressed and holds no value.
class DebugButton : public EasyDebugBase {
public:
    engine::CallbackList<> OnButtonClickedEv;

    // Set on the template.
    engine::Text* valueDescriptionLabel = nullptr;

    const std::string& ButtonDescription() const { return valueDescription; }

    void Init(const std::string& description, engine::Callback<void()> onButtonClicked);
    DebugButton& SetItemDescription(const std::string& description);
    DebugButton& OnButtonClicked(engine::Callback<void()> callback);

    // Bound to the template button's click.
    void OnCickledHandler() { OnButtonClickedEv.Raise(); }

protected:
    void ShowDescription(const std::string& description) override;
};
