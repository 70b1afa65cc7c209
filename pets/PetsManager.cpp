/*
 * Builds lookup tables from the designer's list of kinds, then creates, pairs and destroys pets
 * through them. A new pet goes from its name to a definition, then to a free place, then to a
 * logic object and a view, and last to the room, which shows and saves it. The two pairing maps
 * mirror each other with raw pointers as keys, so both must change whenever a pet is made or
 * destroyed. OnCreate has to run before any lookup by name can succeed.
 */
#include "pets/PetsManager.h"

#include "core/timing/UpdateService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetsInventory.h"
#include "pets/PetsInventoryWorld.h"
#include "pets/PlayerActivePets.h"

namespace Zipwell::Scripts {

engine::ObjectRef<PetsManager> PetsManager::instance;

void PetsManager::OnCreate() {
    instance = this;
    petsMap.clear();
    mergeMap.clear();
    for (const PetDefinition* definition : Pets) {
        if (definition == nullptr) {
            continue;
        }
        // emplace leaves an existing key untouched, so a second definition with the same name is
        // reported and dropped.
        if (!petsMap.emplace(definition->name, definition).second) {
            engine::Log::Error("PetsManager: the kind " + definition->name +
                               " is in the catalogue twice; the first one counts");
        }
    }
    // Walks petsMap rather than Pets, so a dropped duplicate cannot supply the evolution. The
    // stored pointer refers into the evolved definition itself, which must therefore outlive this
    // map.
    for (const auto& [name, definition] : petsMap) {
        if (definition->evolveTo != nullptr) {
            mergeMap[name] = &definition->evolveTo->petLogic;
        }
    }
}

bool PetsManager::GetPetDefinition(const std::string& petName,
                                   const PetDefinition*& definition) const {
    const auto found = petsMap.find(petName);
    definition = found == petsMap.end() ? nullptr : found->second;
    return definition != nullptr;
}

bool PetsManager::ExistMergePet(const std::string& baseType, std::string& mergeType) const {
    const auto found = mergeMap.find(baseType);
    mergeType = found == mergeMap.end() ? std::string() : found->second->name;
    return found != mergeMap.end();
}

engine::SceneObject* PetsManager::GetView(const Pet* pet) const {
    // The maps are keyed by non-const pointers; the cast serves the lookup alone and the pet is
    // not modified.
    const auto found = petsViewMap.find(const_cast<Pet*>(pet));
    return found == petsViewMap.end() ? nullptr : found->second;
}

Pet* PetsManager::GetPetLogic(const engine::SceneObject* petView) const {
    const auto found = viewPetsMap.find(const_cast<engine::SceneObject*>(petView));
    return found == viewPetsMap.end() ? nullptr : found->second;
}

PetsManager::PetMap PetsManager::InstantiatePet(const PetDefinition& definition) {
    engine::World& world = GetWorld();
    // Made inactive, so that a pet bound for the grid never registers its income or its
    // follow step.
    engine::Template logicTemplate = definition.petLogic;
    // This changes a local copy, so the shared definition keeps its own active flag.
    // PlayerActivePets::SetPet switches the object on later, when the pet lands in an active slot.
    logicTemplate.active = false;
    engine::SceneObject& logicObject = world.Instantiate(logicTemplate);
    logicObject.SetName(definition.name);
    logicObject.SetTag(PET_TAG);
    Pet* logic = logicObject.GetBehaviour<Pet>();
    if (logic == nullptr) {
        // A designer fault; a pet without its behaviour could never be placed or saved.
        engine::Log::Error("PetsManager: the logic template of " + definition.name +
                           " has no Pet behaviour");
        logic = &logicObject.AddBehaviour<Pet>();
    }
    engine::SceneObject& view = world.Instantiate(definition.view);
    view.SetTag(PET_VIEW_TAG);
    // Both directions are recorded before the pet is returned, so GetView and GetPetLogic already
    // work when the caller places it.
    viewPetsMap[&view] = logic;
    petsViewMap[logic] = &view;
    return {logic, &view};
}

std::optional<PetsManager::PetMap> PetsManager::CreatePet(const std::string& name) {
    const PetDefinition* definition = nullptr;
    if (!GetPetDefinition(name, definition)) {
        return std::nullopt;
    }
    PetSlot* slot = nullptr;
    int cell = -1;
    PetMap map;
    // A place is found before anything is instantiated, so a full collection returns none without
    // leaving stray objects. With one free active slot and one free cell, the first call takes the
    // slot and the second the cell.
    if (activePets != nullptr && activePets->GetEmptySlot(slot)) {
        map = InstantiatePet(*definition);
        // The slot is filled before the room is asked for a view, because the room receives just
        // an index, not the pet.
        activePets->SetPet(*map.petInstance, *slot);
        if (petsInventoryWorld != nullptr) {
            petsInventoryWorld->CreateActiveView(activePets->IndexOf(*slot));
        }
    } else if (petsInventory != nullptr && petsInventory->GetEmptySlot(cell)) {
        map = InstantiatePet(*definition);
        petsInventory->SetPetAt(map.petInstance, cell);
        if (petsInventoryWorld != nullptr) {
            petsInventoryWorld->CreateInventoryView(cell);
        }
    } else {
        return std::nullopt;
    }
    if (petsInventoryWorld != nullptr) {
        petsInventoryWorld->SavePets();
    }
    return map;
}

// Each half is handled independently, and either argument may be null. Map entries are erased
// while the pointers used as keys are still valid, before the objects are handed to Destroy.
void PetsManager::DestroyPet(Pet* petToSell, PetSelectable* petView) {
    if (petToSell != nullptr) {
        petToSell->Dispose();
        petsViewMap.erase(petToSell);
        GetWorld().Destroy(petToSell->Object());
    }
    if (petView != nullptr) {
        viewPetsMap.erase(&petView->Object());
        GetWorld().Destroy(petView->Object());
    }
}

std::string PetsManager::GetRandomPetName() const {
    if (Pets.empty()) {
        return {};
    }
    // The empty case has already returned, so the range is at least one. A null entry in Pets can
    // still be drawn and yields an empty name.
    const int index = engine::Random::Global().Range(static_cast<int>(Pets.size()));
    const PetDefinition* definition = Pets[static_cast<std::size_t>(index)];
    return definition != nullptr ? definition->name : std::string();
}

std::vector<engine::SceneObject*> PetsManager::GetInventoryViewOfActivePets() const {
    std::vector<engine::SceneObject*> views;
    if (activePets == nullptr) {
        return views;
    }
    // Empty slots and pets without a view are skipped, so a position in the result is not a slot
    // index: with slots 0 and 2 filled, the second view belongs to slot 2.
    for (const PetSlot& slot : activePets->petSlot) {
        if (slot.petInstance != nullptr) {
            if (engine::SceneObject* view = GetView(slot.petInstance)) {
                views.push_back(view);
            }
        }
    }
    return views;
}

}  // namespace Zipwell::Scripts
