#pragma once

#include "core/events/GameEvent.h"

namespace EventSystem {
// The level-complete popup's next-level button was pressed.
class SuccessPopupClosedEvent : public GameEvent {
public:
    ~SuccessPopupClosedEvent() override;
};

}  // namespace EventSystem
