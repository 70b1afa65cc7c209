#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "core/flow/GenericDefinition.h"
#include "engine/prefs/RecordJson.h"

// One row of the level table: the scene that makes up the level.
class LevelDefinition : public GenericDefinition {
public:
    LevelDefinition() = default;
    explicit LevelDefinition(std::string scene) : sceneToLoad(std::move(scene)) {}

    std::string sceneToLoad;
};

template <>
struct engine::RecordFields<LevelDefinition> {
    static auto Fields() {
        return std::make_tuple(engine::Field("sceneToLoad", &LevelDefinition::sceneToLoad));
    }
};
