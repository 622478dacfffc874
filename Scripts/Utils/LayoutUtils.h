#pragma once
#include "engine/core/Math.h"
#include <vector>

namespace engine
{
class RectTransform;
}
namespace Tessel::Scripts::Gameplay
{
class Cell;
}

namespace Tessel::Scripts::Utils
{
// Layout helpers shared by the board and the tutorial.
class LayoutUtils
{
public:
    struct CanvasBounds
    {
        engine::Vector2 worldMin{0, 0};
        engine::Vector2 worldMax{0, 0};
        engine::Vector2 size{0, 0};   // in the UI root's units
        engine::Vector2 center{0, 0}; // in the UI root's local units
    };
    // The union of the cells' hit-area bounds, in world space and in the UI root's units.
    static CanvasBounds GetMinMaxAndSizeForCanvas(const std::vector<Gameplay::Cell*>& cells,
                                                  const engine::RectTransform* uiRoot);
};
} // namespace Tessel::Scripts::Utils
