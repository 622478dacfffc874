/*
 * Moves its object along local x by speed times frame time, flipping `moveRight` at either
 * threshold.
 */
#include "Scripts/Map/ScrollableMap/CloudAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Map::ScrollableMap
{
void CloudAnimation::Update()
{
    Drift(engine::Time::deltaTime());
}

void CloudAnimation::Drift(float seconds)
{
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    p.x += (moveRight ? speed : -speed) * seconds;
    if (moveRight && p.x > rightThreshold)
    {
        // Setting the limit itself drops the overshoot: from 4.9 at speed 2, a 0.1 second frame
        // gives 5.1, which becomes 5 before the cloud turns.
        p.x = rightThreshold;
        moveRight = false;
    }
    else if (!moveRight && p.x < leftThreshold)
    {
        p.x = leftThreshold;
        moveRight = true;
    }
    t->SetLocalPosition(p);
}

void CloudAnimation::DumpState(nlohmann::json& state) const
{
    state["cloudX"] = transform()->localPosition().x;
    state["moveRight"] = moveRight;
}
} // namespace Tessel::Scripts::Map::ScrollableMap
