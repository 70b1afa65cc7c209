#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "pets/PetDefinition.h"

class PlayerActivePets;

namespace Zipwell::Scripts {

class Pet;
class PetSelectable;
class PetsInventory;
class PetsInventoryWorld;

// The scene's pet catalogue, and the owner of every live pet: it makes a pet's logic instance
// and view together, pairs them in two maps and destroys them together. CreatePet is the one
// way a new pet enters the player's collection.
//
// Content: one per gameplay scene, built after the gameplay root. Pets = the
// definitions (owned by content, alive as long as the scene); activePets, petsInventory,
// petsInventoryWorld = the scene's PlayerActivePets, PetsInventory and PetsInventoryWorld.
// Logic instances are tagged "Pet" and named after their kind; views are tagged "PetView" and
// keep the engine's copy name, so views of one kind share one name (and view templates of
// different kinds need different names; PetsCatalogue::MakeDefinitions gives them that).
class PetsManager : public engine::Behaviour {
public:
    struct PetMap {
        Pet* petInstance = nullptr;
        engine::SceneObject* petView = nullptr;
    };

    static constexpr const char* PET_TAG = "Pet";
    static constexpr const char* PET_VIEW_TAG = "PetView";

    std::vector<const PetDefinition*> Pets;
    PlayerActivePets* activePets = nullptr;
    PetsInventory* petsInventory = nullptr;
    std::map<std::string, const PetDefinition*> petsMap;
    std::unordered_map<Pet*, engine::SceneObject*> petsViewMap;
    std::unordered_map<engine::SceneObject*, Pet*> viewPetsMap;
    // Base kind -> the logic template of the kind it evolves into.
    std::map<std::string, const engine::Template*> mergeMap;
    PetsInventoryWorld* petsInventoryWorld = nullptr;

    // The live manager; reads empty once it is gone.
    static engine::ObjectRef<PetsManager> instance;

    bool GetPetDefinition(const std::string& petName, const PetDefinition*& definition) const;
    // The evolved kind's name (the name of its logic template) and true; else "" and false.
    bool ExistMergePet(const std::string& baseType, std::string& mergeType) const;
    // Null for a pet or view that is not registered.
    engine::SceneObject* GetView(const Pet* pet) const;
    Pet* GetPetLogic(const engine::SceneObject* petView) const;
    // Cancels the pet's follow step, unpairs it and destroys both objects. The caller has
    // already taken the pet out of its slot or cell.
    void DestroyPet(Pet* petToSell, PetSelectable* petView);
    // "" for an empty catalogue.
    std::string GetRandomPetName() const;
    std::vector<engine::SceneObject*> GetInventoryViewOfActivePets() const;

    // Creates a pet of the kind in the first free active slot, else the first free cell,
    // puts its view on the room's anchor and saves. None (nothing created or saved) for a kind
    // missing from the catalogue or with no room.
    std::optional<PetMap> CreatePet(const std::string& name);

    void OnCreate() override;

private:
    PetMap InstantiatePet(const PetDefinition& definition);
};

}  // namespace Zipwell::Scripts
