/*
 * Answers point and ray queries by running Box2D's world queries with callbacks that turn fixtures
 * back into hit areas and drop those that are switched off or fail the tag. Point queries funnel
 * through OverlapPointAll, which first brings the world in line with the transforms. Raycast
 * starts with a point query at its origin, so that same sync also covers the ray cast after it.
 */
#include "engine/physics/Physics2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine
{
namespace
{
// An area without a game object matches only the empty tag.
bool TagMatches(const BoxHitArea* area, std::string_view tag)
{
    return tag.empty() || (area->gameObject() && area->gameObject()->CompareTag(tag));
}

class PointCollector : public b2QueryCallback
{
public:
    PointCollector(b2Vec2 p, std::string_view tag) : _p(p), _tag(tag) {}
    bool ReportFixture(b2Fixture* f) override
    {
        auto* area = BoxHitArea::FromFixtureData(f->GetUserData().pointer);
        // QueryAABB goes by the fixtures' enlarged, axis-aligned tree boxes, so it may report
        // areas that miss the point; TestPoint makes the exact check.
        if (area && area->isActiveAndEnabled() && f->TestPoint(_p) && TagMatches(area, _tag))
            found.push_back(area);
        // True keeps the query going, so stacked areas are all collected.
        return true;
    }
    std::vector<BoxHitArea*> found;

private:
    b2Vec2 _p;
    std::string_view _tag;
};

class NearestRay : public b2RayCastCallback
{
public:
    explicit NearestRay(std::string_view tag) : _tag(tag) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        auto* area = BoxHitArea::FromFixtureData(f->GetUserData().pointer);
        if (!area || !area->isActiveAndEnabled() || !TagMatches(area, _tag)) return -1; // ignore and go on
        // Fixtures arrive in no fixed order, but each accepted hit shortens the ray, so the last
        // one stored is the nearest.
        hit.collider = area;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        return fraction; // clip the ray: only nearer hits follow
    }
    RaycastHit2D hit;

private:
    std::string_view _tag;
};
} // namespace

std::vector<BoxHitArea*> Physics2D::OverlapPointAll(const Vector2& point, std::string_view tag)
{
    PhysicsWorld& pw = PhysicsWorld::Instance();
    pw.SyncTransforms();
    const b2Vec2 p(point.x, point.y);
    PointCollector collect(p, tag);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    pw.world().QueryAABB(&collect, box);
    // Newest first: a later object is drawn over an earlier one.
    std::sort(collect.found.begin(), collect.found.end(),
              [](const BoxHitArea* a, const BoxHitArea* b)
              { return a->GetInstanceID() > b->GetInstanceID(); });
    // The vector is a member of a local object, so without the move it would be copied.
    return std::move(collect.found);
}

BoxHitArea* Physics2D::OverlapPoint(const Vector2& point, std::string_view tag)
{
    const auto all = OverlapPointAll(point, tag);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::RaycastPoint(const Vector2& point, std::string_view tag)
{
    RaycastHit2D hit;
    hit.collider = OverlapPoint(point, tag);
    if (hit.collider) hit.point = point;
    return hit;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                std::string_view tag)
{
    const float len = glm::length(direction);
    // A ray that starts inside an area hits it at once (Box2D's own ray test skips areas around the origin).
    RaycastHit2D inside = RaycastPoint(origin, tag);
    // Written as a negation so that a NaN distance also ends here; returning now also keeps a zero
    // length out of the division below.
    if (inside || len <= 0 || !(distance > 0)) return inside;
    const Vector2 dir = direction / len;
    // Bound an endless ray by the world we have: far beyond any screen.
    const float reach = std::isfinite(distance) ? distance : 1e6f;
    const Vector2 end = origin + dir * reach;
    NearestRay nearest(tag);
    PhysicsWorld::Instance().world().RayCast(&nearest, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    RaycastHit2D hit = nearest.hit;
    // The direction has unit length, so the fraction scales straight to world units: 0.25 of a
    // reach of 8 is a distance of 2.
    if (hit) hit.distance = hit.fraction * reach;
    return hit;
}

Vector2 Physics2D::gravity()
{
    return PhysicsWorld::Instance().gravity();
}
void Physics2D::SetGravity(const Vector2& g)
{
    PhysicsWorld::Instance().SetGravity(g);
}
} // namespace engine
