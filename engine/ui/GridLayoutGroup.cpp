/*
 * Arranges children in a grid of equal cells, ignoring their own sizes. The two Calculate methods
 * report the width and height the grid wants, and SetCellsAlongAxis then places the children with
 * the counts from CellCounts. The order matters without a fixed count: the height depends on how
 * many columns fit the rectangle's current width, so the width has to be settled before the
 * vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
int CeilDiv(int a, int b)
{
    // Rounds up for positive counts: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
    return b > 0 ? (a + b - 1) / b : 0;
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = std::max(1, constraintCount);
    else if (constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilDiv(n, std::max(1, constraintCount));
    else
    {
        // A free grid can shrink to one column but prefers a roughly square shape: 10 children ask
        // for ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column brings one spacing, so the surplus one is taken off: 3 columns of 100 with
    // spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    const auto width = [&](int cols)
    { return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int n = static_cast<int>(rectChildren().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(n, std::max(1, constraintCount));
    else if (constraint == Constraint::FixedRowCount)
        rows = std::max(1, constraintCount);
    else
    {
        const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        // One spacing is added because n cells have n - 1 gaps: without padding, width 320 holds
        // 330 / 110 = 3 cells of 100 with spacing 10. The 0.001 keeps float rounding from losing a
        // column that fits exactly.
        const int cols =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        rows = CeilDiv(n, cols);
    }
    const float h = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    // Minimum and preferred height are equal, as the row count is already decided.
    SetLayoutInputForAxis(h, h, -1, 1);
}

Vector2Int GridLayoutGroup::CellCounts(int n) const
{
    const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    int x = 1, y = 1;
    if (constraint == Constraint::FixedColumnCount)
    {
        x = std::max(1, constraintCount);
        // The free count follows from the fixed one: 7 children in 3 columns need 3 rows.
        y = std::max(1, CeilDiv(n, x));
    }
    else if (constraint == Constraint::FixedRowCount)
    {
        y = std::max(1, constraintCount);
        x = std::max(1, CeilDiv(n, y));
    }
    else
    {
        x = cellSize.x + spacing.x <= 0
                ? std::numeric_limits<int>::max()
                : std::max(1,
                           static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        y = cellSize.y + spacing.y <= 0
                ? std::numeric_limits<int>::max()
                : std::max(1,
                           static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
    }
    return {x, y};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // Both axes are placed in the vertical pass, once the rectangle's size is final on both.
    if (axis == 0) return;
    const Vector2Int counts = CellCounts(n);
    // The corner's value splits into two flags: the remainder mirrors columns, the quotient
    // mirrors rows, so 3 mirrors both.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal)
    {
        cellsPerMainAxis = counts.x;
        // Counts are cut to the cells really used, so alignment works on the visible block: 7
        // children with room for 3 by 5 use 3 by 3.
        actualX = std::clamp(counts.x, 1, n);
        actualY = std::clamp(counts.y, 1, CeilDiv(n, cellsPerMainAxis));
    }
    else
    {
        cellsPerMainAxis = counts.y;
        actualY = std::clamp(counts.y, 1, n);
        actualX = std::clamp(counts.x, 1, CeilDiv(n, cellsPerMainAxis));
    }
    const Vector2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i)
    {
        int px = 0, py = 0;
        if (startAxis == Axis::Horizontal)
        {
            // The main axis fills first: with 3 per line, child 5 lands in column 2 of row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        }
        else
        {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrored within the used cells, so filling starts at the opposite edge: with 3 columns,
        // 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Position and size are both set, so every child gets exactly the cell size.
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px),
                          cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py),
                          cellSize.y);
    }
}
} // namespace engine
