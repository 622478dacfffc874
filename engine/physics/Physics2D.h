#pragma once
#include "engine/physics/RaycastHit2D.h"
#include <limits>
#include <string_view>
#include <vector>

namespace engine
{
class BoxHitArea;

// Queries against the hit areas that are switched on. An empty tag matches every area.
// Where several areas contain a point, the one created last wins (the newest object sits on top).
class Physics2D
{
public:
    static BoxHitArea* OverlapPoint(const Vector2& point, std::string_view tag = {});
    // Newest first.
    static std::vector<BoxHitArea*> OverlapPointAll(const Vector2& point, std::string_view tag = {});
    // A zero direction (or a zero distance) is a point query at `origin`. A ray that starts inside an area
    // hits it at distance 0; otherwise the nearest area along the ray within `distance`.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::string_view tag = {});
    static RaycastHit2D RaycastPoint(const Vector2& point, std::string_view tag = {});

    static Vector2 gravity();
    static void SetGravity(const Vector2& g);
};
} // namespace engine
