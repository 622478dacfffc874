#pragma once

namespace engine
{
class RectTransform;

// The layout pass: sizes are gathered bottom-up and children placed top-down, horizontal first, then
// vertical, for every active layout group and content-size fitter of the scene.
class LayoutRebuilder
{
public:
    static void RebuildAll();
    // Brings the layout up to date at once (the whole scene: groups depend on each other).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};
} // namespace engine
