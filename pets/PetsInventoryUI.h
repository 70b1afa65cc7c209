#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/GridLayout.h"

class PlayerActivePets;

namespace Zipwell::Scripts {

class PetsInventory;

// Sizes the cells of two screen grids to the slot and cell counts, so that the cells, the
// padding round them and the spacing between them fill each grid's rectangle.
//
// Content (optional; only if the scene shows such grids): activePets, petsInventory,
// inventoryGridLayout, activePetsGridLayout; padding if not 5.
class PetsInventoryUI : public engine::Behaviour {
public:
    PlayerActivePets* activePets = nullptr;
    PetsInventory* petsInventory = nullptr;
    engine::GridLayout* inventoryGridLayout = nullptr;
    engine::GridLayout* activePetsGridLayout = nullptr;
    int padding = 5;

    void SetupCellSize();
    // The cell size that fits `columns` x `rows` cells into size with padding p round them and
    // spacing p between them; never negative.
    static glm::vec2 CellSize(glm::vec2 size, int columns, int rows, int p);

    void OnFirstFrame() override;

private:
    void Setup(engine::GridLayout& layout, int columns, int rows) const;
};

}  // namespace Zipwell::Scripts
