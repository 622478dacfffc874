/*
 * Answers what size an object wants by asking its enabled layout elements and settling on one
 * value. The three getters differ only in the question they pass to Pick, and a null rectangle or
 * an object without opinions yields 0.
 */
#include "engine/ui/LayoutUtility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace engine
{
namespace
{
template <class Get> float Pick(const RectTransform* rect, float fallback, Get get)
{
    if (!rect) return fallback;
    float value = fallback;
    int priority = -1000000;
    for (const auto& c : rect->gameObject()->components())
    {
        if (!c->enabled() || c->IsDestroyed()) continue;
        const auto* e = c->As<ILayoutElement>();
        if (!e) continue;
        const float v = get(*e);
        if (v < 0) continue;
        // A higher priority replaces the value even when smaller: 64 at priority 0 loses to 50 at
        // priority 1, whichever comes first.
        if (e->layoutPriority() > priority)
        {
            priority = e->layoutPriority();
            value = v;
        }
        else if (e->layoutPriority() == priority)
            value = std::max(value, v);
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return Pick(rect, 0.0f, [axis](const ILayoutElement& e) { return e.GetMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    const float pref = Pick(rect, 0.0f, [axis](const ILayoutElement& e) { return e.GetPreferredSize(axis); });
    // Preferred is never below min, so interpolating from min to preferred cannot shrink a child.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return Pick(rect, 0.0f, [axis](const ILayoutElement& e) { return e.GetFlexibleSize(axis); });
}
} // namespace engine
