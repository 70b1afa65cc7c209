// pets: what the player owns and collects: the pet catalogue and each pet's two halves (the
// logic instance that follows the runner and pays every second, and the view in the inventory
// room), the active slots and the grid, the saved record, the shop platforms, and the
// inventory room with its drag, select, merge and sell.
// Depends on: gameplay (the hub, the wallet, the tuning values), core, the engine. Nothing
// here knows the tutorials: they lock and watch the room from above (PetsInventoryWorld's
// selectionLocked and inventoryTutorialStep).
// Start here (the catalogue and the moves of the collection), then PetsRecord.h (the saved
// record), PlayerActivePets.h and PetsInventory.h (where pets sit), PetsInventoryWorld.h (the
// room), BuyPetsShop.h (the shop) and DragManager.h.

#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "pets/PetDefinition.h"
#include "pets/PetsRecord.h"

class PlayerActivePets;

namespace Zipwell::Scripts {

class Pet;
class PetSelectable;
class PetsInventory;

// The scene's pet catalogue, and the owner of every live pet and of the saved record: it makes
// a pet's logic instance and view together, pairs them in two maps and destroys them together,
// places pets in the active slots and the grid, and saves the collection (PetsRecord) after
// every change. CreatePet is the one way a new pet enters the player's collection. A move that
// writes several values (a merge, a sale) is one transaction of the store. It knows nothing of
// the inventory room: the room hears OnPetPlaced to show a new pet's view.
//
// Content: one per gameplay scene, built after the gameplay root. Pets = the
// definitions (owned by content, alive as long as the scene); activePets, petsInventory = the
// scene's PlayerActivePets and PetsInventory.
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
    PetsRecord record;
    // Raised when a new pet has its slot or cell, before the record is saved.
    engine::CallbackList<Pet&> OnPetPlaced;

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
    // Empty active slots and inventory cells together: how many pets there is room for.
    int FreePlaces() const;

    // Creates a pet of the kind in the first free active slot, else the first free cell,
    // raises OnPetPlaced and saves. None (nothing created or saved) for a kind missing from the
    // catalogue or with no room.
    std::optional<PetMap> CreatePet(const std::string& name);
    // Moves a pet to active slot or grid cell `index` and saves; false (nothing changes) when
    // that place is taken, by this pet too, or does not exist.
    bool MovePet(Pet& pet, bool active, int index);
    // Takes the pet out of its slot or cell and destroys both halves; the record is not saved.
    void RemovePet(PetSelectable& view);
    // Three pets of one kind become one of `mergeType`, in one transaction; none (and nothing
    // changes) when no pet of that kind can be made.
    std::optional<PetMap> MergePets(const std::vector<PetSelectable*>& views,
                                    const std::string& mergeType);
    // Removes the pets, saves and pays `price` for each, in one transaction.
    void SellPets(const std::vector<PetSelectable*>& views, int price);
    // Removes every pet; the record is emptied and the pets kept aside are dropped.
    void RemoveAllPets();

    // Writes the record of the collection as it stands.
    void SavePets();
    // Restores the saved collection: each pet in its saved slot or cell, the others in the first
    // free place, those with no place kept aside (PetsRecord); writes once, when done.
    void LoadPets();

    void OnCreate() override;

private:
    PetMap InstantiatePet(const PetDefinition& definition);
    // False when the kind is unknown or there is no free place.
    bool PlaceLoaded(const std::string& name, int index, bool active);

    bool loading = false;
};

}  // namespace Zipwell::Scripts
