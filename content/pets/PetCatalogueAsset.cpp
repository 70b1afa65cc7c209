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
// made of, so a merge always raises the income by a third and frees two places. Bunny 1 ->
// Jackalope 4 -> StarHare 16 (three jackalopes pay 12); Crab 2 -> 8 -> 32; Penguin 3 -> 12 -> 48.
//
// The chains start at 1, 2 and 3 and the shops sell at one price (buyPetCost, 100): the lobby
// sells bunnies; the beach, open from the start but a warp away, sells crabs (twice a bunny)
// and bunnies; the snowfield, behind the level-3 portal, penguins (three times a bunny) and
// crabs. Each world's shop also sells the chain before its own, so a player who moved on can
// still finish it. At the default petExperienceOverTime of 2 the first bunny pays 2 a second,
// what running pays, and three final penguins pay 3 x 48 x 2 = 288 a second. How these meet the
// level table: see the table's loader (content/assets/PlayerLevelsAsset.cpp).
//
// The looks follow one rule so a player reads the stage at a glance: a chain keeps its body plan
// (bunny, crab, penguin), each stage is bigger (0.8, 1.0, 1.2) and has colours of its own, the
// middle stage adds a feature (antlers, a shell, golden cheek patches) and every final kind
// wears a gold crown.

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
