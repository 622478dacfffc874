// The transform shortcuts of Tween: each one a value, punch or shake tween with the transform as target.
#include "engine/core/Transform.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine
{
namespace
{
// Shortcuts of one float component of a vector property.
template <class Get, class Set>
Tween Axis(Transform* t, int axis, float value, float duration, Get get, Set set)
{
    // The getter returns the whole vector and picks one component, so the tween itself animates a
    // single float.
    return Tween::To<float>([t, axis, get] { return (t->*get)()[axis]; },
                            [t, axis, get, set](float v)
                            {
                                // The vector is read again on every write, so the other two
                                // components keep whatever was set meanwhile. That lets an x tween
                                // and a y tween run on the same transform without undoing each
                                // other.
                                Vector3 p = (t->*get)();
                                p[axis] = v;
                                (t->*set)(p);
                            },
                            value, duration, t);
}

using Vec3Get = Vector3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(const Vector3&);
constexpr Vec3Get WorldPos = &Transform::position;
constexpr Vec3Set SetWorldPos = &Transform::SetPosition;
constexpr Vec3Get LocalPos = &Transform::localPosition;
constexpr Vec3Set SetLocalPos = &Transform::SetLocalPosition;
constexpr Vec3Get LocalScale = &Transform::localScale;
constexpr Vec3Set SetLocalScale = &Transform::SetLocalScale;

Tween Vec(Transform* t, Vector3 end, float duration, Vec3Get get, Vec3Set set)
{
    // Checked before the lambdas are built, because they dereference `t` when called. The caller
    // still gets a Tween, made from an empty getter and setter and with no target.
    if (!t) return Tween::To<Vector3>(nullptr, nullptr, end, duration);
    return Tween::To<Vector3>([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, end,
                              duration, t);
}

Tween AxisOrNone(Transform* t, int axis, float value, float duration, Vec3Get get, Vec3Set set)
{
    // The same null handling as Vec, with a float end value because only one component is
    // animated.
    if (!t) return Tween::To<float>(nullptr, nullptr, value, duration);
    return Axis(t, axis, value, duration, get, set);
}
} // namespace

Tween Tween::Move(Transform* t, Vector3 world, float d)
{
    return Vec(t, world, d, WorldPos, SetWorldPos);
}
Tween Tween::MoveX(Transform* t, float x, float d)
{
    return AxisOrNone(t, 0, x, d, WorldPos, SetWorldPos);
}
Tween Tween::MoveY(Transform* t, float y, float d)
{
    return AxisOrNone(t, 1, y, d, WorldPos, SetWorldPos);
}
Tween Tween::MoveZ(Transform* t, float z, float d)
{
    return AxisOrNone(t, 2, z, d, WorldPos, SetWorldPos);
}
Tween Tween::LocalMove(Transform* t, Vector3 local, float d)
{
    return Vec(t, local, d, LocalPos, SetLocalPos);
}
Tween Tween::LocalMoveX(Transform* t, float x, float d)
{
    return AxisOrNone(t, 0, x, d, LocalPos, SetLocalPos);
}
Tween Tween::LocalMoveY(Transform* t, float y, float d)
{
    return AxisOrNone(t, 1, y, d, LocalPos, SetLocalPos);
}
Tween Tween::LocalMoveZ(Transform* t, float z, float d)
{
    return AxisOrNone(t, 2, z, d, LocalPos, SetLocalPos);
}
Tween Tween::Scale(Transform* t, float uniform, float d)
{
    // One number fills all three components: 2 becomes (2, 2, 2).
    return Scale(t, Vector3{uniform}, d);
}
Tween Tween::Scale(Transform* t, Vector3 scale, float d)
{
    return Vec(t, scale, d, LocalScale, SetLocalScale);
}
Tween Tween::ScaleX(Transform* t, float x, float d)
{
    return AxisOrNone(t, 0, x, d, LocalScale, SetLocalScale);
}
Tween Tween::ScaleY(Transform* t, float y, float d)
{
    return AxisOrNone(t, 1, y, d, LocalScale, SetLocalScale);
}

Tween Tween::Rotate(Transform* t, Vector3 worldEuler, float d, RotateMode mode)
{
    if (!t) return To<Quaternion>(nullptr, nullptr, Quaternion{1, 0, 0, 0}, d);
    // Animates the three angles as plain numbers, so a target several full turns away is really
    // travelled. The quaternion route below keeps only the final orientation, in which whole turns
    // vanish.
    if (mode == RotateMode::Euler)
        return To<Vector3>([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); },
                           worldEuler, d, t);
    return To<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                          MathUtil::Euler(worldEuler), d, t);
}

Tween Tween::LocalRotate(Transform* t, Vector3 localEuler, float d, RotateMode mode)
{
    if (!t) return To<Quaternion>(nullptr, nullptr, Quaternion{1, 0, 0, 0}, d);
    // The same choice as in Rotate, but both the value read and the value written are relative to
    // the parent.
    if (mode == RotateMode::Euler)
        return To<Vector3>([t] { return t->localEulerAngles(); },
                           [t](Vector3 e) { t->SetLocalEulerAngles(e); }, localEuler, d, t);
    return To<Quaternion>([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                          MathUtil::Euler(localEuler), d, t);
}

Tween Tween::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity)
{
    // With no transform there is nothing to punch, so vibrato and elasticity are not passed on and
    // the defaults of Punch apply.
    if (!t) return Punch(Getter<Vector3>{}, Setter<Vector3>{}, punch, d);
    return Punch([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, punch, d, vibrato,
                 elasticity, t);
}

Tween Tween::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity, bool snapping)
{
    if (!t) return Punch(Getter<Vector3>{}, Setter<Vector3>{}, punch, d);
    // Builds the core directly because `snapping` has to reach the OffsetTween constructor;
    // PunchScale, which has no such option, goes through Punch. The setup steps that follow
    // therefore have to be done here by hand.
    auto core = std::make_shared<OffsetTween>([t] { return t->localPosition(); },
                                              [t](Vector3 p) { t->SetLocalPosition(p); },
                                              OffsetTween::Punch{punch, vibrato, elasticity}, snapping);
    // A zero, negative or NaN duration becomes 0.
    core->duration = d > 0 ? d : 0;
    core->SetTarget(t);
    // Duration and target are already set when the manager receives the core. The local pointer is
    // moved into the handle only afterwards, since Register still needs it.
    TweenManager::Register(core);
    return Tween(std::move(core));
}

Tween Tween::ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut, ShakeRandomness mode)
{
    if (!t) return Shake(Getter<Vector3>{}, Setter<Vector3>{}, d, strength);
    // The shake works on the local position, so it stays relative to the parent if that moves
    // during the shake.
    return Shake([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, d, strength,
                 vibrato, randomness, snapping, fadeOut, mode, t);
}

Tween Tween::ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut, ShakeRandomness mode)
{
    // A single strength shakes x and y only: 3 becomes (3, 3, 0), leaving the depth alone.
    return ShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut, mode);
}

Tween Tween::ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut, ShakeRandomness mode)
{
    if (!t) return Shake(Getter<Vector3>{}, Setter<Vector3>{}, d, strength);
    // Shakes the local Euler angles as a vector. The literal false fills the snapping argument,
    // which this shortcut does not offer.
    return Shake([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, d,
                 strength, vibrato, randomness, false, fadeOut, mode, t);
}

Tween Tween::ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut,
                           ShakeRandomness mode)
{
    // A single strength turns about z only, so the object rocks within its own plane: 10 becomes
    // (0, 0, 10).
    return ShakeRotation(t, d, Vector3{0, 0, strength}, vibrato, randomness, fadeOut, mode);
}
} // namespace engine
