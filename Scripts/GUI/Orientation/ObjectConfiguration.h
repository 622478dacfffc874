#pragma once
#include "engine/core/Math.h"

namespace Tessel::Scripts::GUI::Orientation
{
// Where an object sits in one orientation: world placement, and its UI rectangle when `isUiRect`.
struct ObjectConfiguration
{
    engine::Vector3 position{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{0, 0};
    engine::Vector2 anchoredPosition{0, 0};
    bool fillParent = false;
    float width = 0;
    float height = 0;
    bool isUiRect = false;
};
} // namespace Tessel::Scripts::GUI::Orientation
