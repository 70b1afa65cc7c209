/*
 * Keeps the pets in the player's active slots and tells listeners when they change. A caller gets
 * a free slot from GetEmptySlot and passes it to SetPet; Remove empties it again. Slots are handed
 * out as pointers into petSlot, so the vector must not be resized while one is in use.
 */
#include "pets/PlayerActivePets.h"

#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "pets/Pet.h"

bool PlayerActivePets::GetEmptySlot(PetSlot*& emptySlot) {
    for (PetSlot& slot : petSlot) {
        if (slot.petInstance == nullptr) {
            emptySlot = &slot;
            return true;
        }
    }
    emptySlot = nullptr;
    return false;
}

void PlayerActivePets::SetPet(Zipwell::Scripts::Pet& pet, PetSlot& slot) {
    slot.petInstance = &pet;
    pet.Object().SetActive(true);
    if (slot.position != nullptr) {
        pet.SetTarget(*slot.position, Object());
    } else {
        engine::Log::Error("PlayerActivePets: an active slot has no anchor; its pet stays put");
    }
    RaisePetChange();
}

bool PlayerActivePets::Remove(Zipwell::Scripts::Pet* petToMove) {
    for (PetSlot& slot : petSlot) {
        // The null test keeps a null argument from matching an empty slot and being reported as
        // removed.
        if (slot.petInstance == petToMove && petToMove != nullptr) {
            slot.petInstance = nullptr;
            RaisePetChange();
            return true;
        }
    }
    RaisePetChange();
    return false;
}

int PlayerActivePets::IndexOf(const PetSlot& slot) const {
    for (std::size_t i = 0; i < petSlot.size(); ++i) {
        // Compares addresses, not contents, so a copy of a slot gives -1.
        if (&petSlot[i] == &slot) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PlayerActivePets::OnCreate() {
    // Late enough for the pets the room restores on its first frame, whatever the order of
    // first frames.
    if (UpdateService::Instance) {
        UpdateService::Instance->ExecuteActionAfterFrames(
            2, engine::Bind(this, &PlayerActivePets::RaisePetChange));
    }
}

void PlayerActivePets::RaisePetChange() {
    OnPetChange.Raise();
}
