/*
 * Holds the destructor so that the vtable is emitted here alone.
 */
#include "core/events/SuccessPopupClosedEvent.h"

namespace EventSystem {
SuccessPopupClosedEvent::~SuccessPopupClosedEvent() = default;

}  // namespace EventSystem
