#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class RectTransform;
}

namespace Tessel::Scripts::Map::ScrollableMap
{
// Sizes the map's scroll content to end a little above its highest pin.
class ContentStretchController : public engine::Component
{
public:
    engine::WeakRef<engine::RectTransform> contentArea;
    // Room above the highest pin: its marker, and whatever the screen lays over the top of the view.
    float topMargin = 200;

    void HandleLastLevelPositionUpdate(engine::Vector3 lastLevelPos);
};
} // namespace Tessel::Scripts::Map::ScrollableMap
