#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in rows of equal cells, from the top-left corner,
// left to right and then downward. Each child gets the cell size and its top-left
// anchor; its pivot is kept. Columns: as many as fit the width between the paddings
// (at least one), or a fixed count.
class GridLayout : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    // 0: as many columns as fit.
    int FixedColumns() const { return fixedColumns_; }
    void SetFixedColumns(int columns);
    // The columns the current width gives.
    int ColumnCount() const;

protected:
    void LayoutChildren(const std::vector<RectTransform*>& children) override;

private:
    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    int fixedColumns_ = 0;
};

}  // namespace engine
