#pragma once

#include "core/flow/LevelDefinition.h"

// The game flow's view of the levels: look one up for loading, or mark the current one done.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    virtual LevelDefinition LoadLevel(int levelIndex) = 0;
    virtual void CompleteLevel() = 0;
};
