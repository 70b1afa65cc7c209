#pragma once

#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace Zipwell::Scripts {
class Pet;
}

// One active slot: the anchor its pet follows, and the pet.
struct PetSlot {
    engine::SceneObject* position = nullptr;
    Zipwell::Scripts::Pet* petInstance = nullptr;
};

// On the player: the active-pet slots. Pets in them follow their anchor, face this object and
// pay every second.
//
// Content: petSlot = one PetSlot per active slot with `position` set to an anchor object
// around and behind the runner (children of the player, so they move with it); the slot
// order is the room's active-anchor order.
class PlayerActivePets : public engine::Behaviour {
public:
    std::vector<PetSlot> petSlot;
    // Raised after every change of the slots, and once three frame waits after creation.
    engine::CallbackList<> OnPetChange;

    // The first empty slot, or null.
    bool GetEmptySlot(PetSlot*& emptySlot);
    // Puts pet into slot: activates it (it starts paying), makes it follow the slot's anchor.
    void SetPet(Zipwell::Scripts::Pet& pet, PetSlot& slot);
    // Empties the first slot holding the pet; raises OnPetChange either way.
    bool Remove(Zipwell::Scripts::Pet* petToMove);
    // The index of a slot of this array, or -1.
    int IndexOf(const PetSlot& slot) const;

    void OnCreate() override;

private:
    void RaisePetChange();
};
