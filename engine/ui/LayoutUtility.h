#pragma once

namespace engine
{
class RectTransform;

// The combined layout sizes of an object (see ILayoutElement). Min defaults to 0, preferred to at least min,
// flexible to 0.
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};
} // namespace engine
