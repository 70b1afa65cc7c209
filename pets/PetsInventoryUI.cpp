/*
 * Fits grid cells to their rectangles once, on the first frame. SetupCellSize passes the
 * inventory's columns and rows, and the active slots as a single row, to Setup, which writes the
 * computed sizes into the layout. If a rectangle or a count changes later, SetupCellSize has to be
 * called again.
 */
#include "pets/PetsInventoryUI.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "pets/PetsInventory.h"
#include "pets/PlayerActivePets.h"

namespace Zipwell::Scripts {

glm::vec2 PetsInventoryUI::CellSize(glm::vec2 size, int columns, int rows, int p) {
    if (columns <= 0 || rows <= 0) {
        return glm::vec2(0.0f);
    }
    // Padding on both sides and spacing between neighbours: n cells take n + 1 gaps.
    const float pad = static_cast<float>(std::max(0, p));
    // A width of 425 with 4 columns and padding 5 leaves 425 - 25 = 400, so each cell is 100 wide.
    const float w = (size.x - static_cast<float>(columns + 1) * pad) / static_cast<float>(columns);
    const float h = (size.y - static_cast<float>(rows + 1) * pad) / static_cast<float>(rows);
    // A rectangle smaller than its gaps would give a negative size: (20 - 25) / 4 is -1.25 and
    // becomes 0.
    return {std::max(0.0f, w), std::max(0.0f, h)};
}

void PetsInventoryUI::Setup(engine::GridLayout& layout, int columns, int rows) const {
    // Limited here as well as in CellSize, so the layout uses the same gaps as the calculation.
    const int p = std::max(0, padding);
    layout.SetPadding({p, p, p, p});
    layout.SetSpacing(glm::vec2(static_cast<float>(p)));
    const engine::RectTransform& rect = engine::RectTransform::Of(layout.Object());
    layout.SetCellSize(CellSize(glm::vec2(rect.Width(), rect.Height()), columns, rows, p));
    // Cells that fill the row exactly must not wrap over a rounding error.
    layout.SetFixedColumns(std::max(0, columns));
}

void PetsInventoryUI::SetupCellSize() {
    if (inventoryGridLayout != nullptr && petsInventory != nullptr) {
        Setup(*inventoryGridLayout, petsInventory->inventorySize.x, petsInventory->inventorySize.y);
    }
    if (activePetsGridLayout != nullptr && activePets != nullptr) {
        Setup(*activePetsGridLayout, static_cast<int>(activePets->petSlot.size()), 1);
    }
}

void PetsInventoryUI::OnFirstFrame() {
    SetupCellSize();
}

}  // namespace Zipwell::Scripts
