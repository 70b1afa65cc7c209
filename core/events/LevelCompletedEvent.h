#pragma once

#include "core/events/GameEvent.h"

namespace EventSystem {
// The current level was completed; the user data moves on by one level.
class LevelCompletedEvent : public GameEvent {
public:
    ~LevelCompletedEvent() override;
};

}  // namespace EventSystem
