#pragma once

#include "core/events/GameEvent.h"

namespace EventSystem {
// A level definition has been fetched and its scene is about to load.
class LevelLoadedEvent : public GameEvent {
public:
    ~LevelLoadedEvent() override;
};

}  // namespace EventSystem
