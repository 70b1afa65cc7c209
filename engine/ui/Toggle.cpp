/*
 * Keeps an on/off state in step with its checkmark, its group and its listeners. Clicks and code
 * both go through Set, which asks the group before turning off and tells it after turning on.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) {
        return;
    }
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetCheckmark(UiGraphic* graphic) {
    checkmark_ = graphic;
    UpdateCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (interactable_) {
        // Raised before Set, so a click counts as a press even when the group then refuses the
        // change.
        Pressed();
        Set(!isOn_, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    ToggleGroup* group = group_.Get();
    if (!on && group != nullptr && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
        return;  // the group must keep one member on
    }
    // Changed before the group is told, so a member then turned off through Set can count this one
    // as the one still on.
    isOn_ = on;
    UpdateCheckmark();
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged_.Raise(isOn_);
    }
}

void Toggle::UpdateCheckmark() {
    if (UiGraphic* graphic = checkmark_.Get()) {
        graphic->SetEnabled(isOn_);
    }
}

}  // namespace engine
