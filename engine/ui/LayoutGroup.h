#pragma once
#include "engine/core/ChangeSerial.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include <vector>

namespace engine
{
class RectTransform;

// Inner margins of a layout group, in the rectangle's units.
struct RectOffset
{
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active child rectangles (those without LayoutElement.ignoreLayout),
// in sibling order. The layout pass runs every frame in the Layout phase; placing writes only changed values.
// A placed child is anchored to the group's top-left corner.
class LayoutGroup : public Component, public ILayoutElement
{
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Asks for the next layout pass (kept for callers; every pass currently rebuilds all groups).
    // Fields changed by hand: the next layout pass runs.
    void SetDirty()
    {
        _dirty = true;
        ChangeSerial::Bump();
    }

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    float GetMinSize(int axis) const override { return _totalMin[axis]; }
    float GetPreferredSize(int axis) const override { return _totalPreferred[axis]; }
    float GetFlexibleSize(int axis) const override { return _totalFlexible[axis]; }

    RectTransform* rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;

protected:
    // 0 .. 1: where the children sit along an axis (0 left / top).
    float GetAlignmentOnAxis(int axis) const;
    // The start of a block of `requiredSpaceWithoutPadding` placed by alignment inside the padded rectangle.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge, with `size` (negative: keep).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    Vector2 _totalMin{0, 0}, _totalPreferred{0, 0}, _totalFlexible{0, 0};
    bool _dirty = true;
};
} // namespace engine
