#include "Scripts/GUI/FrameFitter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace Tessel::Scripts::GUI
{
void FrameFitter::Fit()
{
    auto* rect = engine::RectTransform::Of(this);
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    engine::Vector2 own = rect->sizeDelta();
    engine::Vector2 room = parent->size();
    if (const engine::RectTransform* part = fitTo.Get())
    {
        // The part's own size, unscaled by this frame; the frame's width still bounds it across.
        own = {own.x, part->size().y + 2 * margin};
    }
    if (own.x <= 0 || own.y <= 0 || room.x <= 0 || room.y <= 0) return;
    const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
    if (rect->localScale().x != scale) rect->SetLocalScale({scale, scale, 1});
}
} // namespace Tessel::Scripts::GUI
