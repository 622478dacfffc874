#include "Scripts/Gameplay/VirtualFieldState.h"
#include "Scripts/Gameplay/FitSearch.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Shape.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay
{
namespace
{
engine::Vector2Int Self(const engine::Vector2Int& p)
{
    return p;
}
} // namespace

VirtualFieldState::VirtualFieldState(int rows, int cols)
    : cellBusy(static_cast<size_t>(std::max(0, rows)),
               std::vector<bool>(static_cast<size_t>(std::max(0, cols)), false))
{
}

bool VirtualFieldState::CanPlaceShapeAt(const std::vector<engine::Vector2Int>& blocks, int offsetX,
                                        int offsetY) const
{
    return FitSearch::FitsAt(blocks, Self, Rows(), Columns(), offsetX, offsetY,
                             [this](int r, int c)
                             { return cellBusy[static_cast<size_t>(r)][static_cast<size_t>(c)]; });
}

bool VirtualFieldState::CanPlaceShape(const std::vector<engine::Vector2Int>& blocks) const
{
    return FitSearch::FitsAnywhere(blocks, Self, Rows(), Columns(),
                                   [this](int r, int c)
                                   { return cellBusy[static_cast<size_t>(r)][static_cast<size_t>(c)]; });
}

void VirtualFieldState::PlaceShape(const std::vector<engine::Vector2Int>& blocks)
{
    // Offsets start at 0 and are not shifted by the blocks' minimum position.
    for (int offsetY = 0; offsetY < Rows(); ++offsetY)
        for (int offsetX = 0; offsetX < Columns(); ++offsetX)
            if (CanPlaceShapeAt(blocks, offsetX, offsetY))
            {
                for (const auto& p : blocks)
                    cellBusy[static_cast<size_t>(p.y + offsetY)][static_cast<size_t>(p.x + offsetX)] = true;
                return;
            }
}

namespace
{
std::vector<engine::Vector2Int> Positions(const Shape& shape)
{
    std::vector<engine::Vector2Int> out;
    for (const Item* item : shape.GetActiveItems())
        if (item) out.push_back(item->GetPosition());
    return out;
}
} // namespace

bool VirtualFieldState::CanPlaceShape(const Shape& shape) const
{
    return CanPlaceShape(Positions(shape));
}
void VirtualFieldState::PlaceShape(const Shape& shape)
{
    PlaceShape(Positions(shape));
}
} // namespace Tessel::Scripts::Gameplay
