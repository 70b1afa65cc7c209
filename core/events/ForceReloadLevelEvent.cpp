/*
 * The destructor sits out of line to anchor the vtable here.
 */
#include "core/events/ForceReloadLevelEvent.h"

ForceReloadLevelEvent::~ForceReloadLevelEvent() = default;
