/*
 * Keeps the level change exactly as given, negative values included.
 */
#include "core/events/ForceOverrideUserLevelEvent.h"

ForceOverrideUserLevelEvent::ForceOverrideUserLevelEvent(int levelsToModify)
    : levelsToModify(levelsToModify) {}

ForceOverrideUserLevelEvent::~ForceOverrideUserLevelEvent() = default;
