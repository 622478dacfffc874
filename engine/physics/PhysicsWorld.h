#pragma once
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <vector>

class b2World;

namespace engine
{
class BoxHitArea;
class RigidBody2D;

// The one 2D physics world (1 world unit = 1 metre), stepped on each fixed step after FixedUpdate.
// It hooks itself into the frame loop while any hit area or body is switched on.
class PhysicsWorld
{
public:
    static PhysicsWorld& Instance();
    ~PhysicsWorld();

    // Zero by default: the game's bodies are UI pieces that only turn.
    Vector2 gravity() const;
    void SetGravity(const Vector2& g);

    int velocityIterations = 8;
    int positionIterations = 3;

    // Pulls moved objects into the world, advances it by `dt`, writes bodies back to their objects.
    void Step(float dt);
    // Brings every hit area and body in line with its object's current transform (queries call this).
    void SyncTransforms();

    b2World& world();

    // Registration by the components themselves.
    void Add(BoxHitArea* area);
    void Remove(BoxHitArea* area);
    void Add(RigidBody2D* body);
    void Remove(RigidBody2D* body);
    const std::vector<WeakRef<BoxHitArea>>& hitAreas() const { return _areas; }
    const std::vector<WeakRef<RigidBody2D>>& bodies() const { return _bodies; }

private:
    PhysicsWorld();
    void Attach();
    void DetachIfIdle();

    std::unique_ptr<b2World> _world;
    std::vector<WeakRef<BoxHitArea>> _areas;
    std::vector<WeakRef<RigidBody2D>> _bodies;
    int _systemId = 0;
};
} // namespace engine
