#pragma once

#include "core/flow/ILevelLoader.h"

// A data asset that hands out the level loader the game uses.
class LevelLoaderScriptable {
public:
    LevelLoaderScriptable() = default;
    LevelLoaderScriptable(const LevelLoaderScriptable&) = delete;
    LevelLoaderScriptable& operator=(const LevelLoaderScriptable&) = delete;
    virtual ~LevelLoaderScriptable() = default;

    virtual ILevelLoader& LevelLoader() = 0;
};
