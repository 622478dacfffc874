#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine
{
// Overrides the sizes a layout group reads for this object; -1 leaves a value to the other components.
// ignoreLayout takes the object out of its parent's layout group.
class LayoutElement : public Component, public ILayoutElement
{
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
    int priority = 1;

    float GetMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float GetPreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float GetFlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return priority; }
};
} // namespace engine
