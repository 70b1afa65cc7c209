/*
 * Turns catalogue text into plain kind records, and those records into definitions that point at
 * each other. Parse checks one entry at a time and falls back to defaults for unusable members, so
 * one bad entry does not cost the others. MakeDefinitions then lets the supplied makers build the
 * templates, puts the names on them and links the evolutions. LogicTemplate builds a logic
 * template that such a maker can return.
 */
#include "pets/PetsCatalogue.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReadFile.h"
#include "engine/prefs/RecordJson.h"
#include "engine/scene/SceneObject.h"
#include "pets/GiveEnergyOverTime.h"
#include "pets/Pet.h"

namespace {

constexpr const char* kWho = "Pet catalogue: ";

void Problem(const std::string& text) {
    engine::Log::Error(kWho + text);
}

// The entry's name, or "" (with the reason logged) when it has no usable one.
std::string EntryName(const nlohmann::json& entry, std::size_t index) {
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        Problem("entry " + std::to_string(index) + " has no name; skipped");
        return {};
    }
    return name->get<std::string>();
}

}  // namespace

std::vector<PetsCatalogue::PetKindData> PetsCatalogue::Parse(std::string_view text) {
    std::vector<PetKindData> kinds;
    nlohmann::json json;
    std::string error;
    if (!engine::record_json::Parse(text, json, error)) {
        Problem("not JSON (" + error + "); no pets");
        return kinds;
    }
    // An iterator lookup by key needs an object, so other JSON values take end() here and are
    // turned away by the first test below.
    const auto list = json.is_object() ? json.find("kinds") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        Problem("the text must be an object with an array \"kinds\"; no pets");
        return kinds;
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            Problem("entry " + std::to_string(i) + " is not an object; skipped");
            continue;
        }
        PetKindData kind;
        kind.name = EntryName(entry, i);
        if (kind.name.empty()) {
            continue;
        }
        // The name is claimed before the other members are read, so a repeat is dropped whole and
        // none of its values reach the first entry.
        if (!names.insert(kind.name).second) {
            Problem("the kind " + kind.name + " appears twice; the first one counts");
            continue;
        }
        if (const auto evolve = entry.find("evolveTo"); evolve != entry.end()) {
            // A missing or null evolveTo quietly leaves the empty string, which means no
            // evolution; a number or an object is logged and ends the same way.
            if (evolve->is_string()) {
                kind.evolveTo = evolve->get<std::string>();
            } else if (!evolve->is_null()) {
                Problem("evolveTo of " + kind.name + " is not a name; it does not evolve");
            }
        }
        if (const auto multiplier = entry.find("energyMultiplier"); multiplier != entry.end()) {
            // The type is tested first because get would throw on a string, and the range is
            // tested in long long before narrowing to int. 0 is accepted and pays nothing, while
            // 2.5 and -1 are logged and leave the default 1.
            if (multiplier->is_number_integer() && multiplier->get<long long>() >= 0 &&
                multiplier->get<long long>() <= 1000000) {
                kind.energyMultiplier = multiplier->get<int>();
            } else {
                Problem("energyMultiplier of " + kind.name +
                        " must be a whole number from 0 to 1000000; it pays 1");
            }
        }
        if (const auto look = entry.find("look"); look != entry.end()) {
            kind.look = *look;
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

std::vector<PetsCatalogue::PetKindData> PetsCatalogue::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
        Problem("cannot read " + path.string() + "; no pets");
        return {};
    }
    return Parse(*text);
}

// Works in two passes: the first creates every definition and the second links them, so a kind may
// evolve into one that stands later in the list. The links are plain pointers into the returned
// definitions, which must therefore stay alive together.
std::vector<std::unique_ptr<PetDefinition>> PetsCatalogue::MakeDefinitions(
    const std::vector<PetKindData>& kinds, const TemplateMaker& makeLogic,
    const TemplateMaker& makeView) {
    std::vector<std::unique_ptr<PetDefinition>> definitions;
    std::map<std::string, PetDefinition*> byName;
    for (const PetKindData& kind : kinds) {
        // Checked again because the kinds can come from a caller that did not go through Parse.
        if (byName.count(kind.name) != 0) {
            Problem("the kind " + kind.name + " appears twice; the first one counts");
            continue;
        }
        auto definition = std::make_unique<PetDefinition>();
        definition->name = kind.name;
        if (makeLogic) {
            definition->petLogic = makeLogic(kind);
        }
        // Set after the maker has run, so a name the maker chose is replaced by the catalogue key.
        definition->petLogic.name = kind.name;
        if (makeView) {
            definition->view = makeView(kind);
        }
        definition->view.name = kind.name + "View";
        // The map keeps the address of the heap object, which stays the same when the unique_ptr
        // moves into the vector and when the vector grows.
        byName[kind.name] = definition.get();
        definitions.push_back(std::move(definition));
    }
    for (const PetKindData& kind : kinds) {
        if (kind.evolveTo.empty()) {
            continue;
        }
        const auto evolved = byName.find(kind.evolveTo);
        if (evolved == byName.end()) {
            Problem(kind.name + " evolves into " + kind.evolveTo +
                    ", which is not in the catalogue; it does not evolve");
            continue;
        }
        byName[kind.name]->evolveTo = evolved->second;
    }
    return definitions;
}

engine::Template PetsCatalogue::LogicTemplate(const PetKindData& kind,
                                              std::function<void(engine::SceneObject&)> buildLook) {
    // Copied out so that the build function holds no reference to kind, which may be gone by the
    // time the template is built.
    const int multiplier = kind.energyMultiplier;
    engine::Template logic;
    logic.name = kind.name;
    logic.build = [multiplier, buildLook = std::move(buildLook)](engine::SceneObject& root) {
        root.AddBehaviour<Zipwell::Scripts::Pet>();
        root.AddBehaviour<GiveEnergyOverTime>().energyMultiplier = multiplier;
        // Runs after both behaviours are added, so the look builder can already find them on the
        // root; an empty function leaves the root without visible parts.
        if (buildLook) {
            buildLook(root);
        }
    };
    return logic;
}
