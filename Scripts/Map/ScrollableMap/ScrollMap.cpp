/*
 * Turns a world point into a height for the scroll content and moves the content there, at once or
 * by a tween. Both moves first kill any tween on the content and stop the view's own movement, so
 * that nothing else drives the position. They change y alone and keep the content's current x.
 */
#include "Scripts/Map/ScrollableMap/ScrollMap.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Map::ScrollableMap
{
float ScrollMap::OffsetFor(engine::Vector2 world) const
{
    const engine::ScrollRect* view = scrollView.Get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    const engine::RectTransform* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport) return 0;
    // In the viewport's own units: the window's pixels never enter.
    const float target = viewport->InverseTransformPoint({world.x, world.y, 0}).y;
    const engine::Rect box = viewport->rect();
    const float middle = box.y + box.height * 0.5f;
    const float current = content->anchoredPosition().y;
    // A point above the middle needs the content lowered by the difference: with the middle at 0,
    // the point at 300 and the content at -200, the result is -500.
    const float wanted = current + (middle - target);
    // The content never leaves a gap above or below it.
    const float contentHeight = content->rect().height;
    // A 3000 high content in a 1000 high view may go down to -2000. Content shorter than the view
    // gives 0 here, so it stays put and std::clamp still gets its bounds in order.
    const float lowest = std::min(0.0f, box.height - contentHeight);
    return std::clamp(wanted, lowest, 0.0f);
}

float ScrollMap::Offset() const
{
    const engine::ScrollRect* view = scrollView.Get();
    const engine::RectTransform* content = view ? view->content() : nullptr;
    return content ? content->anchoredPosition().y : 0;
}

void ScrollMap::ScrollToAvatar(engine::Vector2 world)
{
    engine::ScrollRect* view = scrollView.Get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!content) return;
    engine::TweenManager::Kill(content);
    _gliding = false;
    view->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, OffsetFor(world)});
}

void ScrollMap::GlideToAvatar(engine::Vector2 world)
{
    engine::ScrollRect* view = scrollView.Get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!content) return;
    engine::TweenManager::Kill(content);
    view->StopMovement();
    const float to = OffsetFor(world);
    const float from = content->anchoredPosition().y;
    engine::WeakRef<engine::RectTransform> target(content);
    engine::WeakRef<ScrollMap> self(this);
    // Set after the Kill above, because an earlier glide's OnKill clears this flag.
    _gliding = true;
    engine::Tween::Float(from, to, kGlideSeconds,
                         [target](float y)
                         {
                             if (engine::RectTransform* c = target.Get())
                                 c->SetAnchoredPosition({c->anchoredPosition().x, y});
                         })
        .SetTarget(content)
        .SetEase(engine::Ease::InOutCubic)
        .OnKill(
            [self]
            {
                if (ScrollMap* map = self.Get()) map->_gliding = false;
            });
}

void ScrollMap::DumpState(nlohmann::json& state) const
{
    state["scrollOffset"] = Offset();
    state["gliding"] = _gliding;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
