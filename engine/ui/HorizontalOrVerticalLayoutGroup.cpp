/*
 * Lays children out one after another along the main axis and fits each one separately on the
 * cross axis; isVertical and axis together pick the case. CalcAlongAxis has to run first for the
 * main axis, because SetChildrenAlongAxis compares the totals it stored in the base class with the
 * rectangle's real size to shrink, align or stretch. Both read children through GetChildSizes, so
 * measuring and placing agree only while the children's sizes stay unchanged in between.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

namespace engine
{
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (!controlSize)
    {
        // A child whose size is not controlled counts with its current size as both min and
        // preferred, so a tight group cannot squeeze its slot.
        min = preferred = child->rect().size()[axis];
        flexible = 0;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Lifts a flexible size of 0 to 1 but keeps a larger one: a child with 3 still takes three
    // times the share of a child with 1.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when axis is not the stacking direction: a column on axis 0, or a row on axis 1.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto children = rectChildren();
    for (RectTransform* child : children)
    {
        float mn = 0, pref = 0, flex = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
        if (alongOtherAxis)
        {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        }
        else
        {
            totalMin += mn + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    if (!alongOtherAxis && !children.empty())
    {
        // The loop adds spacing after every child, so the last one is taken back: three children
        // of 50 with spacing 10 give 180 - 10 = 170, plus padding.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = rt->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const auto children = rectChildren();
    if (alongOtherAxis)
    {
        const float inner = size - combinedPadding;
        for (RectTransform* child : children)
        {
            float mn = 0, pref = 0, flex = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
            const float required = std::clamp(inner, mn, flex > 0 ? size : pref);
            const float start = GetStartOffset(axis, required);
            if (controlSize)
                SetChildAlongAxis(child, axis, start, required);
            else
            {
                // The child keeps its size and shifts inside its slot: 40 wide in a slot of 100 at
                // alignment 0.5, it moves by 30.
                const float offsetInCell = (required - child->rect().size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0)
    {
        // With nothing flexible the block is aligned as a whole; padding is subtracted because
        // GetStartOffset adds it itself. Otherwise a surplus of 100 over a flexible total of 2
        // gives 50 per unit.
        if (_totalFlexible[axis] == 0)
            pos = GetStartOffset(axis, _totalPreferred[axis] - combinedPadding);
        else
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With min 100, preferred 200 and size 150 the factor is
    // 0.5, so each child lands halfway between its own min and preferred.
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = MathUtil::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* child : children)
    {
        float mn = 0, pref = 0, flex = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
        float childSize = MathUtil::LerpUnclamped(mn, pref, minMaxLerp) + flex * flexibleMultiplier;
        if (controlSize)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
        {
            const float own = child->rect().size()[axis];
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}
} // namespace engine
