/*
 * One out-of-line destructor keeps this event's vtable in a single place.
 */
#include "core/events/LevelCompletedEvent.h"

namespace EventSystem {
LevelCompletedEvent::~LevelCompletedEvent() = default;

}  // namespace EventSystem
