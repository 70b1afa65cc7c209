#include "core/events/GameEvent.h"

namespace EventSystem {

// Out of line so that the vtable lives in one translation unit.
GameEvent::~GameEvent() = default;

}  // namespace EventSystem
