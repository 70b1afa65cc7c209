#pragma once

#include "engine/scene/Behaviour.h"

// Keeps its scene object (the whole tree of its root) through every later scene load. The
// boot scene's managers sit under it: a level load completes after the old scene is gone, and
// the managers that handle the completion must still be there.
class SurviveSceneLoads : public engine::Behaviour {
public:
    void OnCreate() override;
};
