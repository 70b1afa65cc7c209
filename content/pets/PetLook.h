#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"

namespace content {

// The figure a kind is built from (the "look" of its entry in content/data/pets.json): one of
// seven body plans, its size (the runner is 1.8 units tall; a base pet stands about a third of
// that), its colours, and the feature its stage adds.
struct PetLook {
    enum class Shape { Bunny, Crab, Penguin, Scorpion, Bird, Frog, Lizard };
    enum class Extra { None, Antlers, Shell, Patches, Tufts, Wings, Crown };

    Shape shape = Shape::Bunny;
    float size = 1.0f;
    engine::Color body = engine::Color::White();
    engine::Color belly = engine::Color::White();
    engine::Color accent = engine::Color::White();
    Extra extra = Extra::None;

    // {"shape":"bunny|crab|penguin|scorpion|bird|frog|lizard","size":0.8,"body":"#RRGGBB",
    //  "belly":…,"accent":…,"extra":"none|antlers|shell|patches|tufts|wings|crown"}; what is
    //  missing or wrong is logged under
    // the kind's name and left at its default.
    static PetLook FromJson(const nlohmann::json& look, const std::string& kind);
};

}  // namespace content
