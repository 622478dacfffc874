#pragma once
#include "engine/core/Component.h"

namespace Tessel::Scripts::Map::ScrollableMap
{
// A cloud drifting from side to side across the map, turning at its two limits (its parent's units).
class CloudAnimation : public engine::Component
{
public:
    float speed = 2;
    float leftThreshold = -5;
    float rightThreshold = 5;
    bool moveRight = true;

    // One frame's drift of `seconds`.
    void Drift(float seconds);

    void DumpState(nlohmann::json& state) const override;

protected:
    void Update() override;
};
} // namespace Tessel::Scripts::Map::ScrollableMap
