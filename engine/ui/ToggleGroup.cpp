/*
 * Keeps the member list and switches the other members off when one comes on. Queries work on a
 * fresh list of the members still alive, so destroyed ones are passed over.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const ObjectRef<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.Get()) {
            live.push_back(t);
        }
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstOn() != nullptr;
}

Toggle* ToggleGroup::FirstOn() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Joining twice keeps the first place in the order.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&toggle](const ObjectRef<Toggle>& ref) {
                                      // References to destroyed toggles are swept out on the same
                                      // pass.
                                      return ref.IsGone() || ref.Get() == &toggle;
                                  }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // The loop runs over a copied list, since change handlers may make toggles join or leave. The
    // caller is already on, so each switch-off is allowed.
    for (Toggle* t : Toggles()) {
        if (t != &on && t->IsOn()) {
            t->Set(false, notify);
        }
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->IsOn()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
