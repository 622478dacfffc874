#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine
{
// Places children in cells of one size, filling rows (or columns) from the start corner, in sibling order.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    // Columns and rows the grid uses for `childCount` children in its current rectangle.
    Vector2Int CellCounts(int childCount) const;

private:
    void SetCellsAlongAxis(int axis);
};
} // namespace engine
