/*
 * Turns catalogue kinds into live pets and keeps their places, their pairing and the saved record
 * in step. OnCreate builds the lookup tables first, since creating, merging and loading all look
 * kinds up in petsMap. A new pet passes from CreatePet through InstantiatePet, which pairs its two
 * halves in the maps, into a place, then to the listeners of OnPetPlaced and to SavePets. Merges
 * and sales take pets out with RemovePet, which leaves the saving to its caller. LoadPets replays
 * the record through the same CreatePet and MovePet, with the loading flag holding their saves
 * back until the end.
 */
#include "pets/PetsManager.h"

#include <algorithm>

#include "core/timing/UpdateService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Wallet.h"
#include "pets/Pet.h"
#include "pets/PetSelectable.h"
#include "pets/PetsInventory.h"
#include "pets/PlayerActivePets.h"

namespace Zipwell::Scripts {

engine::ObjectRef<PetsManager> PetsManager::instance;

// petsMap holds pointers to the definitions and mergeMap pointers to templates inside them, so the
// definitions must outlive the use of both tables.
void PetsManager::OnCreate() {
    instance = this;
    petsMap.clear();
    mergeMap.clear();
    for (const PetDefinition* definition : Pets) {
        if (definition == nullptr) {
            continue;
        }
        if (!petsMap.emplace(definition->name, definition).second) {
            engine::Log::Error("PetsManager: the kind " + definition->name +
                               " is in the catalogue twice; the first one counts");
        }
    }
    // A kind without evolveTo gets no entry, and ExistMergePet then answers false. Whether the
    // evolved kind is itself in the catalogue is checked later, by MergePets.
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

int PetsManager::FreePlaces() const {
    int free = 0;
    if (activePets != nullptr) {
        for (const PetSlot& slot : activePets->petSlot) {
            free += slot.petInstance == nullptr ? 1 : 0;
        }
    }
    if (petsInventory != nullptr) {
        free += static_cast<int>(
            std::count(petsInventory->slots.begin(), petsInventory->slots.end(), nullptr));
    }
    return free;
}

// The name comes from the evolved kind's logic template, but MergePets looks it up by definition
// name, so the two must be equal for a merge to go through.
bool PetsManager::ExistMergePet(const std::string& baseType, std::string& mergeType) const {
    const auto found = mergeMap.find(baseType);
    mergeType = found == mergeMap.end() ? std::string() : found->second->name;
    return found != mergeMap.end();
}

engine::SceneObject* PetsManager::GetView(const Pet* pet) const {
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
    logicTemplate.active = false;
    engine::SceneObject& logicObject = world.Instantiate(logicTemplate);
    // SavePets writes this object name as the pet's kind and LoadPets looks it up in petsMap, so a
    // live pet's logic object must keep it.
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
    viewPetsMap[&view] = logic;
    petsViewMap[logic] = &view;
    return {logic, &view};
}

// A place is found before anything is instantiated, so a full collection leaves no stray objects
// behind.
std::optional<PetsManager::PetMap> PetsManager::CreatePet(const std::string& name) {
    const PetDefinition* definition = nullptr;
    if (!GetPetDefinition(name, definition)) {
        return std::nullopt;
    }
    PetSlot* slot = nullptr;
    int cell = -1;
    PetMap map;
    if (activePets != nullptr && activePets->GetEmptySlot(slot)) {
        map = InstantiatePet(*definition);
        activePets->SetPet(*map.petInstance, *slot);
    } else if (petsInventory != nullptr && petsInventory->GetEmptySlot(cell)) {
        map = InstantiatePet(*definition);
        petsInventory->SetPetAt(map.petInstance, cell);
    } else {
        return std::nullopt;
    }
    OnPetPlaced.Raise(*map.petInstance);
    SavePets();
    return map;
}

// The checks come before the first removal, so a refused move leaves the pet where it was.
bool PetsManager::MovePet(Pet& pet, bool active, int index) {
    if (activePets == nullptr || petsInventory == nullptr || index < 0) {
        return false;
    }
    const auto k = static_cast<std::size_t>(index);
    if (active) {
        if (k >= activePets->petSlot.size() || activePets->petSlot[k].petInstance != nullptr) {
            return false;
        }
        // Both holders are asked, since the caller does not say where the pet sits now. The old
        // place must be emptied, or the pet would stand in two places and be saved twice.
        activePets->Remove(&pet);
        petsInventory->RemovePet(&pet);
        activePets->SetPet(pet, activePets->petSlot[k]);
    } else {
        if (k >= petsInventory->slots.size() || petsInventory->slots[k] != nullptr) {
            return false;
        }
        activePets->Remove(&pet);
        petsInventory->RemovePet(&pet);
        petsInventory->SetPetAt(&pet, index);
        pet.Object().SetActive(false);
    }
    SavePets();
    return true;
}

// The logic is looked up while the pair is still in the maps, and its place is emptied before
// DestroyPet, so that no slot or cell is left pointing at a destroyed pet.
void PetsManager::RemovePet(PetSelectable& view) {
    Pet* logic = GetPetLogic(&view.Object());
    if (activePets != nullptr) {
        activePets->Remove(logic);
    }
    if (petsInventory != nullptr) {
        petsInventory->RemovePet(logic);
    }
    if (logic != nullptr) {
        logic->Object().SetActive(false);
    }
    DestroyPet(logic, &view);
}

std::optional<PetsManager::PetMap> PetsManager::MergePets(const std::vector<PetSelectable*>& views,
                                                          const std::string& mergeType) {
    const PetDefinition* evolved = nullptr;
    if (!GetPetDefinition(mergeType, evolved)) {
        // The pets would be destroyed for nothing.
        engine::Log::Error("PetsManager: " + mergeType +
                           " is not in the catalogue; nothing is merged");
        return std::nullopt;
    }
    const engine::PreferenceStore::Transaction move(engine::PreferenceStore::Current());
    // Removal comes first: in a full collection the merged pet can only go into a place that these
    // pets give up.
    for (PetSelectable* view : views) {
        RemovePet(*view);
    }
    std::optional<PetMap> map = CreatePet(mergeType);
    if (!map) {
        engine::Log::Error("PetsManager: the merged " + mergeType + " found no place");
        // CreatePet saves only when it succeeds, so after a failure the removals are recorded
        // here.
        SavePets();
    }
    return map;
}

void PetsManager::SellPets(const std::vector<PetSelectable*>& views, int price) {
    const engine::PreferenceStore::Transaction move(engine::PreferenceStore::Current());
    for (PetSelectable* view : views) {
        RemovePet(*view);
    }
    SavePets();
    if (GameplayManager* root = GameplayManager::instance.Get(); root && root->wallet) {
        // The price is per pet: three views at 40 add 120 coins.
        root->wallet->AddCoins(static_cast<int>(views.size()) * price);
    }
}

void PetsManager::RemoveAllPets() {
    // The views are gathered first because RemovePet erases from viewPetsMap, which would break a
    // loop still walking it.
    std::vector<PetSelectable*> all;
    for (const auto& [view, logic] : viewPetsMap) {
        if (auto* selectable = view->GetBehaviour<PetSelectable>()) {
            all.push_back(selectable);
        }
    }
    const engine::PreferenceStore::Transaction move(engine::PreferenceStore::Current());
    for (PetSelectable* view : all) {
        RemovePet(*view);
    }
    // Clear comes before the save because it also lifts a Hold, under which Write would store
    // nothing.
    record.Clear();
    SavePets();
}

void PetsManager::SavePets() {
    // Loading writes once, when it is done: a record holding fewer pets than the one read
    // must never be stored.
    if (loading) {
        return;
    }
    // An entry's position is its place: slots holding Cat, nothing, Cat give "Cat", "", "Cat".
    // Without the empty string the second Cat would come back in slot 1 instead of slot 2.
    PetsRecord::SavePetData data;
    if (activePets != nullptr) {
        for (const PetSlot& slot : activePets->petSlot) {
            data.actives.push_back(slot.petInstance != nullptr ? slot.petInstance->Object().Name()
                                                               : std::string());
        }
    }
    if (petsInventory != nullptr) {
        for (const Pet* pet : petsInventory->slots) {
            data.inventory.push_back(pet != nullptr ? pet->Object().Name() : std::string());
        }
    }
    record.Write(data);
}

void PetsManager::LoadPets() {
    PetsRecord::SavePetData data;
    // With no usable record the load still goes on when earlier starts left pets aside, so that
    // they get their try.
    if (!record.Read(data) && record.Kept().Empty()) {
        return;
    }
    if (petsMap.empty()) {
        record.Hold();
        return;
    }
    loading = true;
    std::vector<std::string> leftActives;
    std::vector<std::string> leftInventory;
    const std::size_t actives = activePets != nullptr ? activePets->petSlot.size() : 0;
    const std::size_t cells = petsInventory != nullptr ? petsInventory->slots.size() : 0;
    // Entries with a place of their own first, so that the others, which go to the first free
    // place, never take a place the record gives to a later entry.
    for (const bool withPlace : {true, false}) {
        // With 3 active slots and 4 saved actives, entries 0 to 2 are placed in the first round,
        // then the cells' own entries, and entry 3 takes a free place in the second round.
        for (const bool active : {true, false}) {
            const std::vector<std::string>& list = active ? data.actives : data.inventory;
            const std::size_t places = active ? actives : cells;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // PlaceLoaded creates the pet, so it stands last in the condition and runs just
                // for a named entry whose round this is.
                if (!list[i].empty() && (i < places) == withPlace &&
                    !PlaceLoaded(list[i], withPlace ? static_cast<int>(i) : -1, active)) {
                    (active ? leftActives : leftInventory).push_back(list[i]);
                }
            }
        }
    }
    // What earlier starts kept aside gets another try, in the first free place.
    for (const bool active : {true, false}) {
        for (const std::string& name : active ? record.Kept().actives : record.Kept().inventory) {
            if (!name.empty() && !PlaceLoaded(name, -1, active)) {
                (active ? leftActives : leftInventory).push_back(name);
            }
        }
    }
    // Lowered before SavePets, which would otherwise return at once. KeepAside must also come
    // before that save, since the first write after Read settles the pets set aside.
    loading = false;
    record.KeepAside(std::move(leftActives), std::move(leftInventory));
    SavePets();
}

bool PetsManager::PlaceLoaded(const std::string& name, int index, bool active) {
    const std::optional<PetMap> map = CreatePet(name);
    if (!map) {
        return false;
    }
    // CreatePet has put the pet in the first free place; this carries it to its saved one. The
    // result is ignored because MovePet also answers false when the pet already sits there.
    if (index >= 0) {
        MovePet(*map->petInstance, active, index);
    }
    return true;
}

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

// Draws from Pets and not from petsMap, so a null entry can be drawn and gives "" too.
std::string PetsManager::GetRandomPetName() const {
    if (Pets.empty()) {
        return {};
    }
    const int index = engine::Random::Global().Range(static_cast<int>(Pets.size()));
    const PetDefinition* definition = Pets[static_cast<std::size_t>(index)];
    return definition != nullptr ? definition->name : std::string();
}

// Empty slots are left out, so a position in the result is not a slot index: pets in slots 0 and 2
// come back at positions 0 and 1.
std::vector<engine::SceneObject*> PetsManager::GetInventoryViewOfActivePets() const {
    std::vector<engine::SceneObject*> views;
    if (activePets == nullptr) {
        return views;
    }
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
