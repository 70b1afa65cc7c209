#pragma once

#include "engine/base/CallbackList.h"

// A way to start a level. Load() begins it; OnLoadFinished is raised once the level is ready,
// always after Load() has returned, so a handler added right after the call is in time.
class IStartStrategy {
public:
    IStartStrategy() = default;
    IStartStrategy(const IStartStrategy&) = delete;
    IStartStrategy& operator=(const IStartStrategy&) = delete;
    virtual ~IStartStrategy() = default;

    virtual void Load() = 0;

    engine::CallbackList<> OnLoadFinished;
};
