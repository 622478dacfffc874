/*
 * Mirrors a component's box into Box2D as one fixture, placed on the object's rigid body or else
 * on a static body owned here. SyncToWorld compares the transform and body with what was last
 * built, then does nothing, moves the static body, or tears down and builds again. Setters that
 * alter the geometry zero the stamp to force that comparison. Syncing works only between OnEnable
 * and OnDisable, while the area is registered with PhysicsWorld.
 */
#include "engine/physics/BoxHitArea.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/RigidBody2D.h"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// Below this half extent an area has no surface: nothing can be inside it (an unsized area stays out of
// queries).
constexpr float kMinHalfExtent = 1e-6f;

bool Moved(const Vector2& a, const Vector2& b)
{
    return a != b;
}
} // namespace

BoxHitArea::~BoxHitArea()
{
    // Normally OnDisable has torn everything down; this covers a component dropped without its hooks.
    if (_fixture || _ownBody) Teardown();
    if (_registered) PhysicsWorld::Instance().Remove(this);
}

void BoxHitArea::SetSize(const Vector2& size)
{
    _size = size;
    _stamp = 0;
    SyncToWorld();
}

void BoxHitArea::SetOffset(const Vector2& offset)
{
    _offset = offset;
    _stamp = 0;
    SyncToWorld();
}

// The sensor flag can change on the live fixture, so no rebuild is needed.
void BoxHitArea::SetTrigger(bool trigger)
{
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_fixture) _fixture->SetSensor(trigger);
}

void BoxHitArea::SetDensity(float density)
{
    _density = std::max(0.0f, density);
    // Building again also makes the body work out its mass with the new density.
    if (_fixture) Rebuild();
}

void BoxHitArea::OnEnable()
{
    // Set before the sync, which returns early for an unregistered area.
    _registered = true;
    PhysicsWorld::Instance().Add(this);
    SyncToWorld();
}

void BoxHitArea::OnDisable()
{
    Teardown();
    _registered = false;
    PhysicsWorld::Instance().Remove(this);
}

void BoxHitArea::OnDestroy()
{
    Teardown();
}

// On an area that is not registered this only tears down, because the sync then returns early.
void BoxHitArea::Rebuild()
{
    Teardown();
    SyncToWorld();
}

void BoxHitArea::SyncToWorld()
{
    if (!_registered || !transform()) return;
    // Nothing moved since the last look: a query over a still grid costs a walk up the parents per area.
    const uint64_t stamp = Pose2D::ChainStamp(*transform());
    if (stamp == _stamp) return;
    _stamp = stamp;
    const Pose2D pose = Pose2D::Of(*transform());
    // The absolute value keeps mirrored objects valid: size (2, 1) at scale (-3, 2) gives (-6, 2),
    // so half extents (3, 1). The centre keeps its sign, so the offset is mirrored too.
    const Vector2 half = glm::abs(_size * pose.scale) * 0.5f;
    const Vector2 center = _offset * pose.scale;
    RigidBody2D* rb = GetComponent<RigidBody2D>();
    const bool bodyThere = rb && rb->body();
    if (_fixture)
    {
        const bool onBody = _ownBody == nullptr;
        // Size and offset are baked into the shape, and a fixture cannot change bodies, so a
        // change in either, or a rigid body that came, went or was replaced, needs a new fixture.
        if (Moved(half, _builtHalf) || Moved(center, _builtCenter) || onBody != bodyThere ||
            (onBody && _body.Get() != rb))
            Teardown();
    }
    if (!_fixture)
    {
        if (half.x > kMinHalfExtent && half.y > kMinHalfExtent) Build();
        return;
    }
    // Only the static body is moved here; a fixture on a rigid body travels with that body.
    if (_ownBody && (Moved(pose.position, _lastPos) || !Pose2D::SameAngle(pose.angle, _lastAngle)))
    {
        _ownBody->SetTransform(b2Vec2(pose.position.x, pose.position.y), glm::radians(pose.angle));
        _lastPos = pose.position;
        _lastAngle = pose.angle;
    }
}

// Expects no fixture to exist and both half extents to be above the minimum; SyncToWorld checks
// this.
void BoxHitArea::Build()
{
    const Pose2D pose = Pose2D::Of(*transform());
    const Vector2 half = glm::abs(_size * pose.scale) * 0.5f;
    const Vector2 center = _offset * pose.scale;
    b2World& world = PhysicsWorld::Instance().world();

    b2Body* target = nullptr;
    RigidBody2D* rb = GetComponent<RigidBody2D>();
    if (rb && rb->body())
    {
        target = rb->body();
        _body.Reset(rb);
    }
    else
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = glm::radians(pose.angle);
        _ownBody = world.CreateBody(&def);
        target = _ownBody;
        _lastPos = pose.position;
        _lastAngle = pose.angle;
    }

    b2PolygonShape box;
    // The box is local to the body, which already carries position and angle, hence the scaled
    // offset and zero rotation.
    box.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = _density;
    fd.isSensor = _isTrigger;
    // Lets FromFixtureData get back from a fixture to its area.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _fixture = target->CreateFixture(&fd);
    _builtHalf = half;
    _builtCenter = center;
    // Box2D may recompute the body's mass when a fixture is added, so the body's own setting is
    // applied afterwards.
    if (rb && target == rb->body()) rb->ApplyMass();
}

void BoxHitArea::Teardown()
{
    if (_ownBody)
    {
        PhysicsWorld::Instance().world().DestroyBody(_ownBody); // takes the fixture with it
        _ownBody = nullptr;
    }
    else if (_fixture)
    {
        // If the rigid body is already gone, so is the fixture, and the pointer is just dropped.
        if (RigidBody2D* rb = _body.Get(); rb && rb->body())
        {
            rb->body()->DestroyFixture(_fixture);
            rb->ApplyMass();
        }
    }
    _fixture = nullptr;
    _body.Reset();
    _stamp = 0;
}

// With bodyGoing set, an area on its own static body still takes the full teardown, since that
// body is not the one going away.
void BoxHitArea::ReleaseFixture(bool bodyGoing)
{
    // The body is about to be destroyed with its fixtures: forget ours without touching it.
    if (bodyGoing && !_ownBody)
    {
        _fixture = nullptr;
        _body.Reset();
        _stamp = 0;
    }
    else
        Teardown();
}

BoxHitArea* BoxHitArea::FromFixtureData(uintptr_t data)
{
    return reinterpret_cast<BoxHitArea*>(data); // NOLINT(performance-no-int-to-ptr): Box2D's user data slot
}

bool BoxHitArea::OverlapPoint(const Vector2& worldPoint) const
{
    // Triggers count as well, but a disabled body gives no hit.
    return _fixture && _fixture->GetBody()->IsEnabled() &&
           _fixture->TestPoint(b2Vec2(worldPoint.x, worldPoint.y));
}

namespace
{
void Bounds(const b2Fixture* f, Vector2& lo, Vector2& hi)
{
    // The cast holds because Build creates only polygon shapes.
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    const b2Transform& xf = f->GetBody()->GetTransform();
    lo = Vector2(std::numeric_limits<float>::max());
    hi = Vector2(std::numeric_limits<float>::lowest());
    for (int i = 0; i < poly->m_count; ++i)
    {
        // Corners are taken to world space before the extremes are picked, so a 2 by 2 box turned
        // 45 degrees spans about 2.83 on each axis.
        const b2Vec2 v = b2Mul(xf, poly->m_vertices[i]);
        lo = glm::min(lo, Vector2(v.x, v.y));
        hi = glm::max(hi, Vector2(v.x, v.y));
    }
}
} // namespace

Vector2 BoxHitArea::boundsMin() const
{
    // A switched-off area reports zero for both corners, so check isSwitchedOn() to tell it from a
    // real box at the origin.
    if (!_fixture) return {0, 0};
    Vector2 lo, hi;
    Bounds(_fixture, lo, hi);
    return lo;
}

Vector2 BoxHitArea::boundsMax() const
{
    if (!_fixture) return {0, 0};
    Vector2 lo, hi;
    Bounds(_fixture, lo, hi);
    return hi;
}

void BoxHitArea::DumpState(nlohmann::json& state) const
{
    state["hitAreaSize"] = {_size.x, _size.y};
    state["hitAreaOffset"] = {_offset.x, _offset.y};
    state["isTrigger"] = _isTrigger;
    state["hitAreaOn"] = isSwitchedOn();
}
} // namespace engine
