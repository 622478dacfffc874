#pragma once
#include <string>

namespace engine
{
class GameObject;
class RectTransform;

// New UI rectangles placed the way screens are laid out by hand: from the parent's top-left corner in its own
// units (y down), or stretched over the parent.
class RectPlacement
{
public:
    // A w × h rectangle whose top-left corner is (x, y) from the parent's top-left, y counted downwards.
    static RectTransform* TopLeft(const std::string& name, GameObject* parent, float x, float y, float w,
                                  float h);
    // A rectangle over the whole parent, `inset` in from every edge.
    static RectTransform* Stretch(const std::string& name, GameObject* parent, float inset = 0);
};
} // namespace engine
