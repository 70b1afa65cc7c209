#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

class ToggleGroup;
class UiGraphic;

// An on/off control. OnValueChanged is raised exactly when the state changes, whether
// by a click or from code; setting the state it already has raises nothing. Turning
// a member of a group on turns the group's other members off (each raising false).
// It draws nothing itself: its checkmark graphic is enabled while it is on. Works the
// same on inactive objects.
class Toggle : public UiElement, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    CallbackList<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (nullptr: leaves it). Joining while on turns the others off.
    void SetGroup(ToggleGroup* group);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    UiGraphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(UiGraphic* graphic);

    void OnPointerClick(const PointerEventData& event) override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void UpdateCheckmark();

    bool isOn_ = false;
    bool interactable_ = true;
    CallbackList<bool> onValueChanged_;
    ObjectRef<ToggleGroup> group_;
    ObjectRef<UiGraphic> checkmark_;
};

}  // namespace engine
