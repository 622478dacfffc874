#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine
{
class RigidBody2D;

// A box-shaped hit area for point queries and bodies. It follows its object's world position, z rotation and
// scale; `size` and `offset` are in the object's local units (the game sets the size to its rectangle's).
// On an object with a RigidBody2D it is part of that body; otherwise it sits on a static body of its own.
// Switched off (no fixture at all) while its object is inactive, while it is disabled, or while its size is
// zero.
class BoxHitArea : public Component
{
public:
    ~BoxHitArea() override;

    Vector2 size() const { return _size; }
    void SetSize(const Vector2& size);
    Vector2 offset() const { return _offset; }
    void SetOffset(const Vector2& offset);
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Mass per square unit when part of a body; the body's mass setting scales it.
    float density() const { return _density; }
    void SetDensity(float density);

    // True while the area takes part in queries and collisions.
    bool isSwitchedOn() const { return _fixture != nullptr; }
    // Bounds in world space (axis-aligned box around the rotated area).
    Vector2 boundsMin() const;
    Vector2 boundsMax() const;
    bool OverlapPoint(const Vector2& worldPoint) const;
    RigidBody2D* attachedRigidbody() const { return _body.Get(); }

    void DumpState(nlohmann::json& state) const override;

    // Used by PhysicsWorld and RigidBody2D.
    void SyncToWorld();
    void Rebuild();
    void ReleaseFixture(bool bodyGoing);
    b2Fixture* fixture() const { return _fixture; }
    // The area a fixture's user data names (Box2D keeps it as an integer).
    static BoxHitArea* FromFixtureData(uintptr_t data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();
    void Teardown();

    Vector2 _size{1, 1};
    Vector2 _offset{0, 0};
    bool _isTrigger = false;
    float _density = 1;

    b2Body* _ownBody = nullptr; // static body when not part of a RigidBody2D
    b2Fixture* _fixture = nullptr;
    WeakRef<RigidBody2D> _body;
    bool _registered = false;
    // What the fixture was built from, to rebuild only on change.
    Vector2 _builtHalf{0, 0};
    Vector2 _builtCenter{0, 0};
    Vector2 _lastPos{0, 0};
    float _lastAngle = 0;
    uint64_t _stamp = 0; // Pose2D::ChainStamp at the last sync; 0 forces the next one
};
} // namespace engine
