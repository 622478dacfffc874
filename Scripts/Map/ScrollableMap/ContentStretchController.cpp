/*
 * Resizes the scroll content so its top edge lies `topMargin` above a given world position,
 * measured from the content's bottom.
 */
#include "Scripts/Map/ScrollableMap/ContentStretchController.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace Tessel::Scripts::Map::ScrollableMap
{
void ContentStretchController::HandleLastLevelPositionUpdate(engine::Vector3 lastLevelPos)
{
    engine::RectTransform* content = contentArea.Get();
    if (!content) return;
    const float width = content->rect().width;
    content->SetAnchors({0.5f, 0}, {0.5f, 0});
    content->SetPivot({0.5f, 0});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    // With the pivot now at the bottom edge, local y is the height above that edge.
    const float height = content->InverseTransformPoint(lastLevelPos).y + topMargin;
    content->SetSizeDelta({width, std::max(0.0f, height)});
}
} // namespace Tessel::Scripts::Map::ScrollableMap
