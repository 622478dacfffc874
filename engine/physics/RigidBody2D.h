#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine
{
enum class RigidbodyType2D
{
    Dynamic,
    Kinematic,
    Static,
};

// Bit flags, combined with |.
struct RigidbodyConstraints2D
{
    enum : int
    {
        None = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezeRotation = 4,
        FreezePosition = FreezePositionX | FreezePositionY,
        FreezeAll = FreezePositionX | FreezePositionY | FreezeRotation,
    };
};

// A 2D physics body on Box2D. Angles and angular velocity are in degrees (per second) here, radians inside.
// Torque is in N·m (world units are metres). Mass comes from `mass`; the rotational inertia is that of the
// object's box hit areas at that mass (a w × h box about its centre: mass·(w² + h²)/12), or `inertia` when
// set, or mass/6 (a unit square) when the body has no hit area. Each step: ω ← (ω + h·T/I) / (1 +
// h·angularDrag). A body slower than the sleep tolerance for half a second falls asleep and stands exactly
// still. After every step the object's position and z rotation follow the body; moving the object by code
// moves the body.
class RigidBody2D : public Component
{
public:
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return _mass; }
    void SetMass(float mass);
    // 0: computed from the hit areas (see above).
    float inertia() const;
    void SetInertia(float inertia);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return (_constraints & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);
    int constraints() const { return _constraints; }
    void SetConstraints(int constraints);
    bool sleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    // Degrees.
    float rotation() const;
    Vector2 position() const;

    // Applied during the next step only.
    void AddTorque(float torque);
    void AddForce(const Vector2& force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();

    void DumpState(nlohmann::json& state) const override;

    // Used by PhysicsWorld and BoxHitArea.
    b2Body* body() const { return _b2; }
    void ApplyMass();
    void PullFromTransform();
    void PushToTransform();
    void BeforeStep();
    void AfterStep();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateBody();
    void DestroyBody();
    void ApplyFlags();

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _mass = 1;
    float _inertia = 0;
    float _drag = 0;
    float _angularDrag = 0.05f;
    float _gravityScale = 1;
    int _constraints = RigidbodyConstraints2D::None;
    bool _sleepingAllowed = true;

    b2Body* _b2 = nullptr;
    bool _registered = false;
    // The object's pose as last read or written, to notice moves made by code.
    Vector2 _lastPos{0, 0};
    float _lastAngle = 0;
    Vector2 _frozenPos{0, 0};
};
} // namespace engine
