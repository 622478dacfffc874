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
    const engine::Vector2 own = rect->sizeDelta();
    const engine::Vector2 room = parent->size();
    if (own.x <= 0 || own.y <= 0 || room.x <= 0 || room.y <= 0) return;
    const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
    if (rect->localScale().x != scale) rect->SetLocalScale({scale, scale, 1});
}
} // namespace Tessel::Scripts::GUI
