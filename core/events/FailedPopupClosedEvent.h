#pragma once

#include "core/events/GameEvent.h"

namespace EventSystem {
// The level-fail popup's retry button was pressed.
class FailedPopupClosedEvent : public GameEvent {
public:
    ~FailedPopupClosedEvent() override;
};

}  // namespace EventSystem
