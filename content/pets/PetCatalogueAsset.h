#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pets/PetsCatalogue.h"

namespace content {

// The pet catalogue data asset (content/data/pets.json): every kind, and what each area's shop
// offers under "shops" ({"Lobby":["Bunny"],…}, the kinds in figure order). Read once per run;
// the meshes and templates are made per scene build. A missing or broken file is logged and
// gives no kinds, so the game plays on without pets and the shops sell nothing.
struct PetCatalogueData {
    std::vector<PetsCatalogue::PetKindData> kinds;
    std::map<std::string, std::vector<std::string>> shops;

    const PetsCatalogue::PetKindData* Find(const std::string& name) const;
    // The offer of an area's shop (empty for an area the file does not name).
    std::vector<std::string> Offer(const std::string& area) const;

    // Shop entries naming no kind are logged and left out.
    static PetCatalogueData FromJson(std::string_view text);
};

const PetCatalogueData& PetCatalogueAsset();

}  // namespace content
