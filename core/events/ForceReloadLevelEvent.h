#pragma once

#include "core/events/GameEvent.h"

// Asks the game flow to cover the screen and load the user's current level again.
class ForceReloadLevelEvent : public EventSystem::GameEvent {
public:
    ~ForceReloadLevelEvent() override;
};
