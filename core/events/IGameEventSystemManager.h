/*
 * Lets code reach the bus without naming the class that owns it.
 */
#pragma once

#include "core/events/GameEventSystem.h"

// Whatever owns the game's one event bus.
class IGameEventSystemManager {
public:
    IGameEventSystemManager() = default;
    IGameEventSystemManager(const IGameEventSystemManager&) = delete;
    IGameEventSystemManager& operator=(const IGameEventSystemManager&) = delete;
    virtual ~IGameEventSystemManager();

    // Returns a reference, so an implementation needs a bus to give at every call.
    virtual EventSystem::GameEventSystem& GameEventSystem() = 0;
};
