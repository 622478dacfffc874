#pragma once

namespace engine
{
// What a component tells the layout about its object's size along an axis (0 horizontal, 1 vertical).
// A negative value means "no opinion". Among the components of one object, the highest priority with an
// opinion wins; equal priorities take the largest value.
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual float GetMinSize(int /*axis*/) const { return -1; }
    virtual float GetPreferredSize(int /*axis*/) const { return -1; }
    virtual float GetFlexibleSize(int /*axis*/) const { return -1; }
    virtual int layoutPriority() const { return 0; }
    // Called bottom-up before sizes are read (a layout group sums its children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
};
} // namespace engine
