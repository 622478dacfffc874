/*
 * Ties a component to a Box2D body and keeps their poses in step. Settings live in the component's
 * fields, so they can be changed before a body exists; CreateBody copies them in and later setters
 * pass them on. Around a world step, PullFromTransform takes over moves made by code, BeforeStep
 * and AfterStep hold frozen axes, and PushToTransform writes the result back. The last known pose
 * tells a move made by code from one made by the simulation. Changes to the type or to fixed
 * rotation make Box2D recompute the mass, so ApplyMass has to follow them.
 */
#include "engine/physics/RigidBody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
b2BodyType ToB2(RigidbodyType2D t)
{
    switch (t)
    {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

const char* TypeText(RigidbodyType2D t)
{
    switch (t)
    {
    case RigidbodyType2D::Kinematic:
        return "Kinematic";
    case RigidbodyType2D::Static:
        return "Static";
    default:
        return "Dynamic";
    }
}

float Wrap360(float deg)
{
    float w = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here, while 450 has already
    // become 90.
    if (w < 0) w += 360.0f;
    return w;
}
} // namespace

RigidBody2D::~RigidBody2D()
{
    // Normally OnDestroy has done this; a body dropped without hooks must not leave dangling fixtures.
    if (_b2)
    {
        for (b2Fixture* f = _b2->GetFixtureList(); f; f = f->GetNext())
            if (auto* area = BoxHitArea::FromFixtureData(f->GetUserData().pointer))
                area->ReleaseFixture(true);
        PhysicsWorld::Instance().world().DestroyBody(_b2);
        _b2 = nullptr;
    }
    // Still set only if the component goes away without OnDisable having run.
    if (_registered) PhysicsWorld::Instance().Remove(this);
}

void RigidBody2D::OnEnable()
{
    _registered = true;
    PhysicsWorld::Instance().Add(this);
    if (!_b2)
        CreateBody();
    else
    {
        // Enabled first, because PullFromTransform ignores a disabled body. The pull then picks up
        // moves made while it was off.
        _b2->SetEnabled(true);
        PullFromTransform();
    }
}

void RigidBody2D::OnDisable()
{
    // The Box2D body is kept, with its fixtures, for the next OnEnable; only OnDestroy or the
    // destructor removes it.
    if (_b2) _b2->SetEnabled(false);
    _registered = false;
    PhysicsWorld::Instance().Remove(this);
}

void RigidBody2D::OnDestroy()
{
    DestroyBody();
}

void RigidBody2D::CreateBody()
{
    const Pose2D pose = Pose2D::Of(*transform());
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = glm::radians(pose.angle);
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = freezeRotation();
    def.allowSleep = _sleepingAllowed;
    _b2 = PhysicsWorld::Instance().world().CreateBody(&def);
    // Recorded so that the first pull does not take the starting pose for a move.
    _lastPos = pose.position;
    _lastAngle = pose.angle;
    // Hit areas on this object that came first sit on static bodies of their own: move them onto this one.
    for (BoxHitArea* area : gameObject()->GetComponents<BoxHitArea>())
        if (!area->IsDestroyed()) area->Rebuild();
    // Comes after the rebuilds, so that the sum covers the fixtures they put on this body.
    ApplyMass();
}

void RigidBody2D::DestroyBody()
{
    if (!_b2) return;
    // Collected up front: the fixture list dies with the body, but the areas are needed again
    // afterwards.
    std::vector<BoxHitArea*> moved;
    for (b2Fixture* f = _b2->GetFixtureList(); f; f = f->GetNext())
        if (auto* area = BoxHitArea::FromFixtureData(f->GetUserData().pointer)) moved.push_back(area);
    // DestroyBody frees the fixtures, so the areas must let go of them first.
    for (BoxHitArea* area : moved)
        area->ReleaseFixture(true);
    PhysicsWorld::Instance().world().DestroyBody(_b2);
    _b2 = nullptr;
    // Areas still switched on go back to bodies of their own.
    for (BoxHitArea* area : moved)
        area->SyncToWorld();
}

void RigidBody2D::ApplyMass()
{
    if (!_b2 || _type != RigidbodyType2D::Dynamic) return;
    // Sum the boxes ourselves: Box2D treats a massless body as 1 kg without inertia, which would never turn.
    float fixtureMass = 0;
    float fixtureInertia = 0; // about the body origin
    b2Vec2 weighted(0, 0);
    for (b2Fixture* f = _b2->GetFixtureList(); f; f = f->GetNext())
    {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        fixtureMass += md.mass;
        fixtureInertia += md.I;
        weighted += md.mass * md.center;
    }
    b2MassData out;
    out.mass = _mass;
    if (fixtureMass > 0)
    {
        out.center = (1.0f / fixtureMass) * weighted;
        // Scales the boxes' inertia to the wanted mass: boxes of 4 kg with inertia 2 on a 1 kg
        // body give 0.5.
        out.I = fixtureInertia * (_mass / fixtureMass);
    }
    else
    {
        out.center.SetZero();
        out.I = _mass / 6.0f;
    }
    // SetMassData expects inertia about the body origin, while _inertia is about the centre of
    // mass. The shift adds mass times the squared offset: inertia 2 and mass 3 with the centre 1
    // unit away give 5.
    if (_inertia > 0) out.I = _inertia + _mass * b2Dot(out.center, out.center);
    _b2->SetMassData(&out);
}

void RigidBody2D::SetBodyType(RigidbodyType2D type)
{
    _type = type;
    if (_b2)
    {
        // Box2D recomputes the mass from the fixtures when the type changes, so ours is applied
        // again.
        _b2->SetType(ToB2(type));
        ApplyMass();
    }
}

void RigidBody2D::SetMass(float mass)
{
    // Kept above zero, because Box2D turns a mass of zero or less into 1 kg.
    _mass = std::max(mass, 1e-4f);
    ApplyMass();
}

float RigidBody2D::inertia() const
{
    // Undoes the shift to the body origin made in ApplyMass: 5 - 3 * 1 gives back 2. Without a
    // dynamic body this is the value that was set, where 0 stands for "computed".
    return _b2 && _type == RigidbodyType2D::Dynamic
               ? _b2->GetInertia() - _b2->GetMass() * b2Dot(_b2->GetLocalCenter(), _b2->GetLocalCenter())
               : _inertia;
}

void RigidBody2D::SetInertia(float inertia)
{
    // Zero or a negative value goes back to the inertia computed from the boxes.
    _inertia = std::max(0.0f, inertia);
    ApplyMass();
}

void RigidBody2D::SetDrag(float drag)
{
    _drag = std::max(0.0f, drag);
    if (_b2) _b2->SetLinearDamping(_drag);
}

void RigidBody2D::SetAngularDrag(float drag)
{
    _angularDrag = std::max(0.0f, drag);
    if (_b2) _b2->SetAngularDamping(_angularDrag);
}

void RigidBody2D::SetGravityScale(float scale)
{
    _gravityScale = scale;
    if (_b2) _b2->SetGravityScale(scale);
}

void RigidBody2D::SetFreezeRotation(bool freeze)
{
    // Changes only the rotation bit, so frozen position axes stay frozen.
    SetConstraints(freeze ? (_constraints | RigidbodyConstraints2D::FreezeRotation)
                          : (_constraints & ~RigidbodyConstraints2D::FreezeRotation));
}

void RigidBody2D::SetConstraints(int constraints)
{
    // Bits outside the known flags are dropped.
    _constraints = constraints & RigidbodyConstraints2D::FreezeAll;
    if (_b2)
    {
        _b2->SetFixedRotation(freezeRotation()); // resets the mass data
        ApplyMass();
    }
}

void RigidBody2D::SetSleepingAllowed(bool allowed)
{
    _sleepingAllowed = allowed;
    if (_b2) _b2->SetSleepingAllowed(allowed);
}

float RigidBody2D::angularVelocity() const
{
    return _b2 ? glm::degrees(_b2->GetAngularVelocity()) : 0.0f;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond)
{
    // Velocity has no field of its own, so a value set before the body exists is not kept.
    if (_b2) _b2->SetAngularVelocity(glm::radians(degreesPerSecond));
}

Vector2 RigidBody2D::velocity() const
{
    if (!_b2) return {0, 0};
    const b2Vec2 v = _b2->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetVelocity(const Vector2& v)
{
    if (_b2) _b2->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float RigidBody2D::rotation() const
{
    // Box2D does not wrap its angle: after two full turns this reads 720.
    return _b2 ? glm::degrees(_b2->GetAngle()) : 0.0f;
}

Vector2 RigidBody2D::position() const
{
    if (!_b2) return {0, 0};
    const b2Vec2 p = _b2->GetPosition();
    return {p.x, p.y};
}

void RigidBody2D::AddTorque(float torque)
{
    // The last argument wakes a sleeping body, which would otherwise ignore the torque.
    if (_b2 && _b2->IsEnabled() && _type == RigidbodyType2D::Dynamic) _b2->ApplyTorque(torque, true);
}

void RigidBody2D::AddForce(const Vector2& force)
{
    if (_b2 && _b2->IsEnabled() && _type == RigidbodyType2D::Dynamic)
        _b2->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

bool RigidBody2D::IsAwake() const
{
    return _b2 && _b2->IsAwake();
}

void RigidBody2D::WakeUp()
{
    if (_b2) _b2->SetAwake(true);
}

void RigidBody2D::PullFromTransform()
{
    if (!_b2 || !_b2->IsEnabled() || !transform()) return;
    const Pose2D pose = Pose2D::Of(*transform());
    // Without this test every sync would overwrite the simulated pose with one rounded by its trip
    // through the transform.
    if (pose.position == _lastPos && Pose2D::SameAngle(pose.angle, _lastAngle)) return;
    _b2->SetTransform(b2Vec2(pose.position.x, pose.position.y), glm::radians(pose.angle));
    _lastPos = pose.position;
    _lastAngle = pose.angle;
}

void RigidBody2D::BeforeStep()
{
    if (!_b2 || !_b2->IsEnabled()) return;
    // Taken after the sync, so a move made by code holds even on a frozen axis.
    _frozenPos = position();
    b2Vec2 v = _b2->GetLinearVelocity();
    if (_constraints & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (_constraints & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    _b2->SetLinearVelocity(v);
}

void RigidBody2D::AfterStep()
{
    if (!_b2 || !_b2->IsEnabled()) return;
    // Clearing the velocity beforehand is not enough, since forces and contacts can bring it back
    // during the step. The drift along a frozen axis is therefore undone here.
    if (_constraints & RigidbodyConstraints2D::FreezePosition)
    {
        b2Vec2 p = _b2->GetPosition();
        if (_constraints & RigidbodyConstraints2D::FreezePositionX) p.x = _frozenPos.x;
        if (_constraints & RigidbodyConstraints2D::FreezePositionY) p.y = _frozenPos.y;
        if (p != _b2->GetPosition())
        {
            const b2Vec2 v = _b2->GetLinearVelocity();
            const float w = _b2->GetAngularVelocity();
            _b2->SetTransform(p, _b2->GetAngle());
            _b2->SetLinearVelocity(v);
            _b2->SetAngularVelocity(w);
        }
    }
    PushToTransform();
}

void RigidBody2D::PushToTransform()
{
    // A static body is not moved by the simulation, so it has nothing to write back.
    if (!_b2 || _type == RigidbodyType2D::Static || !transform()) return;
    Transform& t = *transform();
    const Vector2 pos = position();
    const float angle = Wrap360(rotation());
    bool wrote = false;
    // Position and angle are written only when they changed, so a body at rest leaves its
    // transform untouched.
    if (pos != _lastPos)
    {
        // Physics knows only x and y, so the object keeps its depth.
        t.SetPosition(Vector3(pos, t.position().z));
        wrote = true;
    }
    if (!Pose2D::SameAngle(angle, _lastAngle))
    {
        Vector3 e = t.eulerAngles();
        // Only z is replaced, so a tilt about x or y is carried over.
        e.z = angle;
        t.SetEulerAngles(e);
        wrote = true;
    }
    if (wrote)
    {
        // Remember what the transform reads back, so the next step does not mistake rounding for a move.
        const Pose2D back = Pose2D::Of(t);
        _lastPos = back.position;
        _lastAngle = back.angle;
    }
}

void RigidBody2D::DumpState(nlohmann::json& state) const
{
    // Type, drag and mass come from the fields; the rest is read from the body and shows 0 or
    // false when there is none.
    state["bodyType"] = TypeText(_type);
    state["angularVelocity"] = angularVelocity();
    state["bodyRotation"] = rotation();
    state["angularDrag"] = _angularDrag;
    state["bodyMass"] = _mass;
    state["bodyAwake"] = IsAwake();
}
} // namespace engine
