#pragma once

#include <string>

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

// The base of every control on a debug page: a description (also its label), a custom key,
// a background and a completion list. Items are built from their templates under pages that
// are still hidden, so nothing here needs the behaviour's own hooks to have run.
class EasyDebugBase : public engine::Behaviour {
public:
    // Raised by Finish.
    engine::CallbackList<> OnFinish;

    // The item's background (set on the template).
    engine::Image* backgroundImage = nullptr;

    EasyDebugBase& SetBackgroundColor(const engine::Color& newColor);
    EasyDebugBase& SetItemDescription(const std::string& description);
    EasyDebugBase& SetCustomItemPref(const std::string& customPrefKey);
    // Completes the set-up; the saveable items load their value here.
    virtual EasyDebugBase& Finish();

    const std::string& ValueDescription() const { return valueDescription; }

protected:
    // The item key: the custom key when it is not empty, otherwise the description.
    const std::string& PrefKey() const { return prefKey.empty() ? valueDescription : prefKey; }
    // Shows a new description on the item's own label.
    virtual void ShowDescription(const std::string& /*description*/) {}

    std::string valueDescription;
    std::string prefKey;
};
