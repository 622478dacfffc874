#pragma once
#include <functional>
#include <string_view>

namespace engine
{
class GameObject;
}

namespace Tessel::Scripts
{
struct GameSceneObjects;
}

namespace Tessel::Scripts::GUI::Orientation
{
struct OrientationPreset;
class OrientationTransformableObject;

// The landscape layouts of the screens: each screen's frame turns 1920 x 1080 and its parts move, so a wide
// window shows the board beside the tray and the score rather than a shrunken portrait. The portrait preset
// of each part is the layout it was built with.
class ScreenLayouts
{
public:
    static constexpr float kLandscapeWidth = 1920;
    static constexpr float kLandscapeHeight = 1080;

    static void Apply(const GameSceneObjects& objects);

    // Gives `go` its present layout for portrait and that layout changed by `landscape` for landscape.
    static OrientationTransformableObject*
    Landscape(engine::GameObject* go, const std::function<void(OrientationPreset&)>& landscape);
    // The same for the child at `path` under `parent`; a missing child is skipped.
    static OrientationTransformableObject*
    Landscape(engine::GameObject* parent, std::string_view path,
              const std::function<void(OrientationPreset&)>& landscape);

    // Preset edits: a rectangle whose top edge is `fromTop` below the frame's top and whose centre is `x`
    // from the frame's centre line, or whose centre is (x, y) from the frame's centre.
    static std::function<void(OrientationPreset&)> TopAt(float x, float fromTop);
    static std::function<void(OrientationPreset&)> CentreAt(float x, float y, float scale = 1);
};
} // namespace Tessel::Scripts::GUI::Orientation
