/*
 * Turns the catalogue into pet definitions. One figure is baked per kind name, then two makers,
 * one for logic templates and one for views, wrap that figure in closures that build it on demand.
 * The definitions are owned here, and the lookups hand out plain pointers to them.
 */
#include "content/pets/PetKindsAsset.h"

#include <map>

#include "content/pets/PetFigure.h"
#include "engine/base/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "pets/PetSelectable.h"

namespace content {

PetKindsAsset::PetKindsAsset(const PetCatalogueData& catalogue) {
    std::map<std::string, PetFigure> figures;
    for (const PetsCatalogue::PetKindData& kind : catalogue.kinds) {
        // emplace keeps the first entry of a repeated name, so a later kind of that name gets the
        // first one's figure.
        figures.emplace(kind.name, PetFigure(kind.name, PetLook::FromJson(kind.look, kind.name)));
    }
    const auto logic = [&figures](const PetsCatalogue::PetKindData& kind) {
        // Copied, and captured by value below, because the map is gone once the constructor
        // returns while the templates live on. The copy shares the mesh and materials.
        const PetFigure figure = figures.at(kind.name);
        return PetsCatalogue::LogicTemplate(
            kind, [figure](engine::SceneObject& root) { figure.Build(root); });
    };
    const auto view = [&figures](const PetsCatalogue::PetKindData& kind) {
        const PetFigure figure = figures.at(kind.name);
        return engine::Template{
            kind.name, [figure](engine::SceneObject& root) {
                engine::SceneObject& model = figure.Build(root);
                // Views face the cameras that see them: the room's and, on a shop's pedestal,
                // the gameplay camera; both look along +z.
                model.SetLocalRotation(engine::QuatFromEuler(glm::vec3(0.0f, 180.0f, 0.0f)));
                // Multiplies the scale Build has set, so the look's size is kept: 0.8 becomes
                // 0.88.
                model.SetLocalScale(model.LocalScale() * kViewScale);
                root.AddBehaviour<Zipwell::Scripts::PetSelectable>().view = &model;
                // The box is on the root, not the scaled model, so its size is the same for large
                // and small kinds. Raising the centre by half the height makes it span 0 to 1.45
                // from the root up.
                root.AddBehaviour<engine::BoxCollider>(kPickBox).SetCenter(
                    glm::vec3(0.0f, kPickBox.y * 0.5f, 0.0f));
            }};
    };
    definitions = PetsCatalogue::MakeDefinitions(catalogue.kinds, logic, view);
}

std::vector<const PetDefinition*> PetKindsAsset::Definitions() const {
    std::vector<const PetDefinition*> result;
    for (const auto& definition : definitions) {
        result.push_back(definition.get());
    }
    return result;
}

const PetDefinition* PetKindsAsset::Find(const std::string& name) const {
    for (const auto& definition : definitions) {
        if (definition->name == name) {
            return definition.get();
        }
    }
    return nullptr;
}

}  // namespace content
