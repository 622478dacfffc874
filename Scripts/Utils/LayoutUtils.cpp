/*
 * Measures the box around a set of cells and expresses it in a UI rectangle's local space. The
 * cells' bounds are merged in world space first; the two corners and the centre are then each
 * carried through screen space by ToLocal.
 */
#include "Scripts/Utils/LayoutUtils.h"
#include "Scripts/Gameplay/Cell.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <limits>

namespace Tessel::Scripts::Utils
{
namespace
{
engine::Vector2 ToLocal(const engine::RectTransform* root, const engine::Camera* uiCamera,
                        engine::Vector3 world)
{
    // Two cameras take part: the main one maps the world point to the screen, and the UI's own
    // maps the screen point into the rectangle.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
    engine::Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, uiCamera, local);
    return local;
}
} // namespace

LayoutUtils::CanvasBounds LayoutUtils::GetMinMaxAndSizeForCanvas(const std::vector<Gameplay::Cell*>& cells,
                                                                 const engine::RectTransform* uiRoot)
{
    CanvasBounds out;
    constexpr float kBig = std::numeric_limits<float>::max();
    // The limits start inverted, so the first cell's bounds replace both whatever their sign.
    engine::Vector2 min{kBig, kBig};
    engine::Vector2 max{-kBig, -kBig};
    bool any = false;
    for (const Gameplay::Cell* cell : cells)
    {
        if (!cell) continue;
        engine::Vector2 a, b;
        cell->GetBounds(a, b);
        min = glm::min(min, a);
        max = glm::max(max, b);
        any = true;
    }
    // Without this check an empty list, or one holding only nulls, would carry the inverted limits
    // into the result.
    if (!any || !uiRoot) return out; // nothing to frame: all zero
    out.worldMin = min;
    out.worldMax = max;
    const engine::Canvas* canvas = uiRoot->gameObject()->GetComponentInParent<engine::Canvas>(true);
    // Outside a canvas the UI camera is null.
    const engine::Camera* uiCamera = canvas ? canvas->eventCamera() : nullptr;
    const engine::Vector2 localMin = ToLocal(uiRoot, uiCamera, {min.x, min.y, 0});
    const engine::Vector2 localMax = ToLocal(uiRoot, uiCamera, {max.x, max.y, 0});
    out.size = localMax - localMin;
    out.center = ToLocal(uiRoot, uiCamera, {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0});
    return out;
}
} // namespace Tessel::Scripts::Utils
