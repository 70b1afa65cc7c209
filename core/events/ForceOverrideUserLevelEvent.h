#pragma once

#include "core/events/GameEvent.h"

// Asks the user data to move its current level by LevelsToModify (never below level 0).
// Senders dispatch it before ForceReloadLevelEvent, so the reload sees the new level.
class ForceOverrideUserLevelEvent : public EventSystem::GameEvent {
public:
    explicit ForceOverrideUserLevelEvent(int levelsToModify);
    ~ForceOverrideUserLevelEvent() override;

    int LevelsToModify() const { return levelsToModify; }

private:
    int levelsToModify;
};
