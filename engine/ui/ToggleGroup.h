#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: at most one is on. With switch-off not allowed, the
// one that is on cannot be turned off (by click or code) except by turning another on.
// Needs no hooks, so it works the same while inactive.
class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // Live members in joining order.
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    Toggle* FirstOn() const;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& on, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    bool allowSwitchOff_ = false;
    std::vector<ObjectRef<Toggle>> toggles_;
};

}  // namespace engine
