#pragma once

#include "core/flow/LevelDefinition.h"

// A source of level definitions by level index.
class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    virtual LevelDefinition Load(int levelIndex) = 0;
};
