/*
 * Shared groundwork of the layout groups: it picks the children that take part, turns alignment
 * and padding into offsets, and writes child positions. Derived groups store their totals here,
 * and the inherited size getters report them to a parent group.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
RectTransform* LayoutGroup::rectTransform() const
{
    return RectTransform::Of(this);
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children())
    {
        if (!child->activeSelf() || child->isPendingDestroy()) continue;
        auto* rt = RectTransform::Of(child.get());
        if (!rt) continue;
        if (const auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int a = static_cast<int>(childAlignment);
    // Reads the anchor as a 3 by 3 grid, row by row: value 5 is column 2, row 1, giving 1.0 across
    // and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float required) const
{
    const RectTransform* rt = rectTransform();
    const float size = rt ? rt->rect().size()[axis] : 0.0f;
    const float available = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size)
{
    if (!child) return;
    // With both anchors on one point, sizeDelta is the child's actual size, which the code below
    // relies on.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    if (size >= 0)
        sd[axis] = size;
    else
        size = sd[axis];
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    // Positions count down from the top but y grows upwards, hence the minus signs: pos 10, size
    // 40 and pivot.y 0.5 give -30.
    ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}
} // namespace engine
