/*
 * Defining the destructor here gives the event's vtable one home.
 */
#include "core/events/FailedPopupClosedEvent.h"

namespace EventSystem {
FailedPopupClosedEvent::~FailedPopupClosedEvent() = default;

}  // namespace EventSystem
