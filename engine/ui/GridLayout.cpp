/*
 * Places each child in a cell found from its list index and the column count, which comes from the
 * fixed setting or else from this element's own width.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::SetCellSize(glm::vec2 size) {
    cellSize_ = size;
    SettingsChanged();
}

void GridLayout::SetSpacing(glm::vec2 spacing) {
    spacing_ = spacing;
    SettingsChanged();
}

void GridLayout::SetFixedColumns(int columns) {
    fixedColumns_ = std::max(columns, 0);
    SettingsChanged();
}

int GridLayout::ColumnCount() const {
    if (fixedColumns_ > 0) {
        return fixedColumns_;
    }
    const RectTransform* own = Object().GetBehaviour<RectTransform>();
    const float width = own ? own->Width() : 0.0f;
    const float step = cellSize_.x + spacing_.x;
    if (step <= 0.0f) {
        return 1;
    }
    // One spacing is added because n columns have only n - 1 gaps. Width 320 with cells of 100,
    // spacing 10 and no padding: 330 / 110 gives 3 columns.
    const float room = width - static_cast<float>(padding_.left + padding_.right) + spacing_.x;
    // A small allowance so that an exact fit is not lost to rounding.
    return std::max(1, static_cast<int>(std::floor(room / step + 0.001f)));
}

void GridLayout::LayoutChildren(const std::vector<RectTransform*>& children) {
    const int columns = ColumnCount();
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float x = static_cast<float>(padding_.left) +
                        static_cast<float>(column) * (cellSize_.x + spacing_.x);
        const float y =
            static_cast<float>(padding_.top) + static_cast<float>(row) * (cellSize_.y + spacing_.y);
        const glm::vec2 pivot = child.Pivot();
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(cellSize_);
        // x and y lead right and down to the cell's top-left corner. The anchor is the parent's
        // top-left with y up, hence the minus, and the pivot terms move from the corner to the
        // pivot. A centred pivot in the first 100 by 100 cell without padding lands at (50, -50).
        child.SetAnchoredPosition(
            {x + pivot.x * cellSize_.x, -(y + (1.0f - pivot.y) * cellSize_.y)});
    }
}

}  // namespace engine
