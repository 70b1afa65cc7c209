#pragma once

#include <string>

#include "engine/scene/Template.h"

// One kind of pet, a data asset. Its name is the kind's key everywhere: the catalogue's, the
// name of every logic instance of the kind and the text saved for the pet.
//
// Content (usually through PetsCatalogue::MakeDefinitions, from content/data/pets.json):
// - name: unique within the catalogue.
// - petLogic: builds the logic instance; its root carries Pet and GiveEnergyOverTime
//   (PetsCatalogue::LogicTemplate adds both) and the template is named exactly like the kind.
// - view: builds the room's figure and the shop's preview; its root carries PetSelectable
//   (with PetSelectable::view set to the scaled child) and a solid collider for picking.
// - evolveTo: the kind three of these merge into, or null.
struct PetDefinition {
    std::string name;
    engine::Template petLogic;
    engine::Template view;
    const PetDefinition* evolveTo = nullptr;
};
