#include "debugmenu/items/EasyDebugBase.h"

#include "engine/ui/Image.h"

EasyDebugBase& EasyDebugBase::SetBackgroundColor(const engine::Color& newColor) {
    if (backgroundImage != nullptr) {
        backgroundImage->SetColor(newColor);
    }
    return *this;
}

EasyDebugBase& EasyDebugBase::SetItemDescription(const std::string& description) {
    valueDescription = description;
    ShowDescription(description);
    return *this;
}

EasyDebugBase& EasyDebugBase::SetCustomItemPref(const std::string& customPrefKey) {
    prefKey = customPrefKey;
    return *this;
}

EasyDebugBase& EasyDebugBase::Finish() {
    OnFinish.Raise();
    return *this;
}
