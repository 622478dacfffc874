#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine
{
// A row (horizontal) or a column (vertical) of children with spacing. With childControl the group sets the
// children's sizes from their min / preferred / flexible sizes; with childForceExpand children take a share
// of the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};
} // namespace engine
