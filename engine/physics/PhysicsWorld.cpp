/*
 * Owns the Box2D world and advances it from the frame loop's physics phase. Hit areas and bodies
 * enter and leave through Add and Remove; the first one in hooks the step into the loop, and the
 * last one out unhooks it. A step syncs the transforms, lets the bodies prepare, advances Box2D
 * and lets the bodies write back. The lists hold weak references, so a pass skips entries whose
 * component is gone.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/RigidBody2D.h"
#include <algorithm>
#include <box2d/box2d.h>

namespace engine
{
PhysicsWorld& PhysicsWorld::Instance()
{
    static PhysicsWorld world;
    // Registers once, on first use. The callback restores the settings and empties the lists, but
    // the Box2D world itself lives on.
    [[maybe_unused]] static const bool registered = GlobalState::Register("physics",
                                                                          []
                                                                          {
                                                                              world.SetGravity({0, 0});
                                                                              world.velocityIterations = 8;
                                                                              world.positionIterations = 3;
                                                                              world._areas.clear();
                                                                              world._bodies.clear();
                                                                              // The frame loop dropped its
                                                                              // step.
                                                                              world._systemId = 0;
                                                                          });
    return world;
}

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2(0, 0))) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const
{
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(const Vector2& g)
{
    _world->SetGravity(b2Vec2(g.x, g.y));
}

b2World& PhysicsWorld::world()
{
    return *_world;
}

void PhysicsWorld::SyncTransforms()
{
    // Bodies first: a hit area on a body reads the body's pose.
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (RigidBody2D* b = _bodies[i].Get()) b->PullFromTransform();
    for (size_t i = 0; i < _areas.size(); ++i)
        if (BoxHitArea* a = _areas[i].Get()) a->SyncToWorld();
}

void PhysicsWorld::Step(float dt)
{
    // With no time to advance, even the sync is skipped.
    if (dt <= 0) return;
    SyncTransforms();
    // Must follow the sync, because BeforeStep records the position that frozen axes are put back
    // to.
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (RigidBody2D* b = _bodies[i].Get()) b->BeforeStep();
    _world->Step(dt, velocityIterations, positionIterations);
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (RigidBody2D* b = _bodies[i].Get()) b->AfterStep();
}

void PhysicsWorld::Add(BoxHitArea* area)
{
    // A component added twice is still listed, and so stepped, only once.
    if (std::none_of(_areas.begin(), _areas.end(), [&](const auto& w) { return w.Get() == area; }))
        _areas.emplace_back(area);
    Attach();
}

void PhysicsWorld::Remove(BoxHitArea* area)
{
    // Dead references go too; left in, they would keep the list from looking empty to
    // DetachIfIdle.
    std::erase_if(_areas, [&](const WeakRef<BoxHitArea>& w) { return !w || w.Get() == area; });
    DetachIfIdle();
}

void PhysicsWorld::Add(RigidBody2D* body)
{
    if (std::none_of(_bodies.begin(), _bodies.end(), [&](const auto& w) { return w.Get() == body; }))
        _bodies.emplace_back(body);
    Attach();
}

void PhysicsWorld::Remove(RigidBody2D* body)
{
    std::erase_if(_bodies, [&](const WeakRef<RigidBody2D>& w) { return !w || w.Get() == body; });
    DetachIfIdle();
}

void PhysicsWorld::Attach()
{
    // The frame loop forgets its systems on Reset (between tests); a fresh registration after the world
    // went idle puts the step back.
    if (_systemId != 0) return;
    // The step length is read at each call, so a changed fixed step takes effect without attaching
    // again.
    _systemId =
        FrameLoop::Instance().AddSystem(FrameLoop::Phase::Physics, [this] { Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::DetachIfIdle()
{
    // Either kind of component keeps the step alive. Once both lists are empty, the id returns to
    // 0 so that the next Add can attach again.
    if (!_areas.empty() || !_bodies.empty() || _systemId == 0) return;
    FrameLoop::Instance().RemoveSystem(_systemId);
    _systemId = 0;
}
} // namespace engine
