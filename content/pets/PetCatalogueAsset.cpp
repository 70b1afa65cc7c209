#include "content/pets/PetCatalogueAsset.h"

#include <optional>

#include "engine/base/ContentPath.h"
#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"

namespace content {

// The numbers in pets.json, and why.
//
// Only the three active slots pay, so once they are full the one way to earn more is to merge.
// Each stage therefore pays four times the stage below it: one more than the three pets it is
// made of, so a merge always raises the income by a third and frees two places.
//
// Every area (the lobby, then each world in the order of the world plans, one opening a level)
// sells the first stage of a chain of its own, at the one price (buyPetCost, 100), and each
// chain starts at about one and a half times the one before: Bunny 1, Crab 2, Penguin 3, then 5,
// 8, 12, 18, 27, 40, 60, 90, 135, 200, 300 and 675 for the moon's bunnies. So a new world's
// first pets pay less than the old world's finals, and its finals half as much again: merging
// up the new chain is what raises the income after each level-up, and the finals of a world are
// reached about a minute after its portal opens. At the default petExperienceOverTime of 2,
// three final penguins pay 3 x 48 x 2 = 288 a second, three comet hares 64800. How these meet
// the level table: see the table's loader (content/assets/PlayerLevelsAsset.cpp).
//
// The looks follow one rule so a player reads the stage at a glance: a chain keeps its body plan
// (bunny, crab, penguin, scorpion, bird, frog, lizard), each stage is bigger (0.8, 1.0, 1.2) and
// has colours of its own, the middle stage adds a feature (antlers, a shell, patches, tufts,
// wings) and every final kind wears a gold crown. Chains that share a body plan differ in their
// colours at every stage.

namespace {

PetCatalogueData ReadCatalogue(const std::string& path) {
    const std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
        engine::Log::Error("Pet catalogue: cannot read " + path + "; no pets");
        return {};
    }
    return PetCatalogueData::FromJson(*text);
}

}  // namespace

const PetsCatalogue::PetKindData* PetCatalogueData::Find(const std::string& name) const {
    for (const PetsCatalogue::PetKindData& kind : kinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

std::vector<std::string> PetCatalogueData::Offer(const std::string& area) const {
    const auto found = shops.find(area);
    return found != shops.end() ? found->second : std::vector<std::string>{};
}

PetCatalogueData PetCatalogueData::FromJson(std::string_view text) {
    PetCatalogueData data;
    data.kinds = PetsCatalogue::Parse(text);
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object() || !root.contains("shops")) {
        return data;
    }
    const nlohmann::json& shops = root["shops"];
    if (!shops.is_object()) {
        engine::Log::Error("Pet catalogue: \"shops\" is not an object; the shops sell nothing");
        return data;
    }
    for (const auto& [area, offer] : shops.items()) {
        std::vector<std::string>& names = data.shops[area];
        for (const nlohmann::json& name : offer.is_array() ? offer : nlohmann::json::array()) {
            if (name.is_string() && data.Find(name.get<std::string>()) != nullptr) {
                names.push_back(name.get<std::string>());
            } else {
                engine::Log::Error("Pet catalogue: the " + area + " shop offers " + name.dump() +
                                   ", which is no kind; left out");
            }
        }
    }
    return data;
}

const PetCatalogueData& PetCatalogueAsset() {
    static const PetCatalogueData data = ReadCatalogue(engine::ContentPath("data/pets.json"));
    return data;
}

}  // namespace content
