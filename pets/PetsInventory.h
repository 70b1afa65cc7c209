#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace Zipwell::Scripts {

class Pet;

// The inventory grid: width x height cells addressed by one index, each holding a stored pet
// (inactive, paying nothing) or none.
//
// Content: inventorySize = (cells per row, rows); the room's cell anchors follow index order.
class PetsInventory : public engine::Behaviour {
public:
    std::vector<Pet*> slots;
    glm::ivec2 inventorySize{4, 3};

    int Width() const { return inventorySize.x; }
    int Height() const { return inventorySize.y; }

    // The caller makes sure the cell is empty.
    void SetPetAt(Pet* pet, int emptySlotIndex);
    void RemovePet(const Pet* pet);
    // The lowest empty cell; false and -1 when the grid is full.
    bool GetEmptySlot(int& emptySlotIndex) const;

    // Makes the cells (a negative size counts as 0, with an error).
    void OnCreate() override;
};

}  // namespace Zipwell::Scripts
