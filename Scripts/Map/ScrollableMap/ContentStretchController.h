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
    static constexpr float kTopMargin = 200;

    engine::WeakRef<engine::RectTransform> contentArea;

    void HandleLastLevelPositionUpdate(engine::Vector3 lastLevelPos);
};
} // namespace Tessel::Scripts::Map::ScrollableMap
