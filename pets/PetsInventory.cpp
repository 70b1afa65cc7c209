/*
 * Keeps stored pets as bare pointers in a flat vector where null marks an empty cell. OnCreate
 * makes the cells, and until then SetPetAt refuses every index and GetEmptySlot finds none.
 * Activating or destroying the pets is left to the callers.
 */
#include "pets/PetsInventory.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Zipwell::Scripts {

void PetsInventory::OnCreate() {
    if (inventorySize.x < 0 || inventorySize.y < 0) {
        engine::Log::Error("PetsInventory: a negative grid size means no cells");
    }
    // Each side is limited on its own, so -4 x -3 gives 0 cells and not 12.
    const int cells = std::max(0, inventorySize.x) * std::max(0, inventorySize.y);
    slots.assign(static_cast<std::size_t>(cells), nullptr);
}

void PetsInventory::SetPetAt(Pet* pet, int emptySlotIndex) {
    if (emptySlotIndex < 0 || emptySlotIndex >= static_cast<int>(slots.size())) {
        engine::Log::Error("PetsInventory: no cell " + std::to_string(emptySlotIndex));
        return;
    }
    slots[static_cast<std::size_t>(emptySlotIndex)] = pet;
}

void PetsInventory::RemovePet(const Pet* pet) {
    if (pet == nullptr) {
        return;
    }
    // Empties the pet's cell without shifting the others, whose indexes are tied to anchors. The
    // const_cast only matches the element type; the pet itself is not changed.
    std::replace(slots.begin(), slots.end(), const_cast<Pet*>(pet), static_cast<Pet*>(nullptr));
}

bool PetsInventory::GetEmptySlot(int& emptySlotIndex) const {
    const auto found = std::find(slots.begin(), slots.end(), nullptr);
    emptySlotIndex = found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
    return found != slots.end();
}

}  // namespace Zipwell::Scripts
