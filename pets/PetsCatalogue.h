#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"
#include "pets/PetDefinition.h"

namespace engine {
class SceneObject;
}

// The pet catalogue as a data asset: reads the kinds from JSON and links them into
// definitions. Bad input is logged and skipped; a missing or unreadable file gives no kinds,
// and the game plays on without pets.
//
// The file (content/data/pets.json):
//   {"kinds":[{"name":"Bunny","evolveTo":"Jackalope","energyMultiplier":1,"look":{...}}, ...]}
// - name: non-empty, unique (a repeated name is skipped with an error);
// - evolveTo: optional, "" for none; a name that is not in the file is logged and means none;
// - energyMultiplier: optional int >= 0, default 1 (another value is logged and reads 1);
// - look: any JSON, handed to content untouched (shape, colours, face); every other member
//   of an entry, and every other top-level member, is ignored here and free for content.
class PetsCatalogue {
public:
    struct PetKindData {
        std::string name;
        std::string evolveTo;
        int energyMultiplier = 1;
        nlohmann::json look;
    };

    static std::vector<PetKindData> Parse(std::string_view text);
    // Reads the file and parses it; a missing or unreadable file is logged and gives none.
    static std::vector<PetKindData> Load(const std::filesystem::path& path);

    // One definition per kind, in order, evolveTo linked by name. The logic template is renamed
    // to the kind (the merge finds evolved kinds by its name) and the view template to the
    // kind + "View" (the room tells kinds apart by their views' names).
    using TemplateMaker = std::function<engine::Template(const PetKindData&)>;
    static std::vector<std::unique_ptr<PetDefinition>> MakeDefinitions(
        const std::vector<PetKindData>& kinds, const TemplateMaker& makeLogic,
        const TemplateMaker& makeView);

    // A logic template for the kind: a root named after the kind with Pet and
    // GiveEnergyOverTime (the kind's multiplier); buildLook adds the visible parts under it.
    static engine::Template LogicTemplate(const PetKindData& kind,
                                          std::function<void(engine::SceneObject&)> buildLook);
};
