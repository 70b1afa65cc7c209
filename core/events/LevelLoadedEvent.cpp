/*
 * The event has no payload; only its destructor needs a definition here.
 */
#include "core/events/LevelLoadedEvent.h"

namespace EventSystem {
LevelLoadedEvent::~LevelLoadedEvent() = default;

}  // namespace EventSystem
