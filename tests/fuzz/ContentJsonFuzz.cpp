// The content JSON assets (data/*.json): whatever a file holds, its loader gives a usable table
// (logged when the text was bad), never a crash. One line per asset loader in the body below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/pets/PetCatalogueAsset.h"
#include "content/pets/PetLook.h"
#include "core/flow/LevelDefinitionScriptable.h"
#include "gameplay/player/PlayerLevelsDefinition.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    LoadLevelDefinitions(text);  // data/levels.json

    // data/player_levels.json
    const auto levels = Zipwell::Scripts::Player::PlayerLevelsDefinition::FromJson(text);
    fuzz::Check(!levels.experienceRequired.empty(), "the player always has a level");
    const int last = static_cast<int>(levels.experienceRequired.size());
    fuzz::Check(levels.IsMaxLevel(last), "the last level is the maximum");
    levels.ExperienceForLevel(last + 1);

    // data/pets.json: every kind's look too, as the scene build reads it.
    const content::PetCatalogueData pets = content::PetCatalogueData::FromJson(text);
    for (const auto& kind : pets.kinds) {
        content::PetLook::FromJson(kind.look, kind.name);
    }
    for (const auto& [area, offer] : pets.shops) {
        for (const std::string& name : offer) {
            fuzz::Check(pets.Find(name) != nullptr, "a shop offers only kinds of the catalogue");
        }
    }
    return 0;
}
