#pragma once

namespace engine
{
class RectTransform;

// The layout pass: sizes are gathered bottom-up and children placed top-down, horizontal first, then
// vertical, for every active layout group and content-size fitter of the scene.
class LayoutRebuilder
{
public:
    // Always: after changing a layout element's or group's fields by hand.
    static void RebuildAll();
    // The frame's pass: only when something changed since the last pass (ChangeSerial), which fields changed
    // by hand are not; LayoutGroup::SetDirty counts as a change.
    static void RebuildIfChanged();
    // Brings the layout up to date at once (the whole scene: groups depend on each other).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);

private:
    static void Rebuild(bool force);
};
} // namespace engine
