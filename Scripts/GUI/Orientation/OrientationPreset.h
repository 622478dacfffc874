#pragma once
#include "Scripts/GUI/Orientation/ObjectConfiguration.h"
#include <string>

namespace Tessel::Scripts::GUI::Orientation
{
// The authored form of a configuration: rotation as Euler degrees, always a UI rectangle's values.
struct OrientationPreset
{
    std::string name = "Configuration";
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotationEuler{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{0, 0};
    engine::Vector2 anchoredPosition{0, 0};
    bool fillParent = false;
    float width = 0;
    float height = 0;

    ObjectConfiguration ToObjectConfiguration() const;
};
} // namespace Tessel::Scripts::GUI::Orientation
