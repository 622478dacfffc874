/*
 * Keeps a local position, rotation and scale, and works out world values on demand by walking up
 * the parents, so no world value is cached that could go stale. Local setters store the value and
 * then mark the placement changed; world setters convert into the parent's space and go through
 * the local ones. Hierarchy calls are passed on to the GameObject, with a missing object coming
 * back as a null Transform.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace engine
{
void Transform::SetLocalPosition(const Vector3& p)
{
    _localPosition = p;
    TouchPlacement();
}
void Transform::SetLocalRotation(const Quaternion& q)
{
    // Kept at unit length, because LocalToParent turns it straight into a matrix and a longer
    // quaternion would distort that.
    _localRotation = glm::normalize(q);
    TouchPlacement();
}
Vector3 Transform::localEulerAngles() const
{
    return MathUtil::EulerAngles(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& d)
{
    SetLocalRotation(MathUtil::Euler(d));
}
void Transform::SetLocalScale(const Vector3& s)
{
    _localScale = s;
    TouchPlacement();
}

Matrix4 Transform::LocalToParent() const
{
    // A point is scaled first, then turned, then moved. With scale 2, no turn and position (10, 0,
    // 0), the point (1, 0, 0) lands on (12, 0, 0).
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4 Transform::LocalToWorld() const
{
    const Transform* p = parent();
    // The parent's matrix stands on the left so that it applies last; the recursion ends at a
    // root, whose local space is the world.
    return p ? p->LocalToWorld() * LocalToParent() : LocalToParent();
}

Matrix4 Transform::WorldToLocal() const
{
    // Needs a non-zero scale on each axis all the way up, since a flattened axis cannot be undone.
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::position() const
{
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vector3& world)
{
    const Transform* p = parent();
    // Only the parent's matrix matters, not this object's own turn or scale. Under an unturned
    // parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0, 0). The virtual
    // setter lets a subclass see world moves too.
    SetLocalPosition(p ? Vector3(p->WorldToLocal() * Vector4(world, 1.0f)) : world);
}

Quaternion Transform::rotation() const
{
    const Transform* p = parent();
    // Built from rotations alone, so a negative scale up the chain does not show here.
    return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world)
{
    const Transform* p = parent();
    // Solves parent * local = world for local: a parent at 30 degrees about z and a wanted 90
    // store 60.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const
{
    return MathUtil::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& d)
{
    SetRotation(MathUtil::Euler(d));
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so it is exact only while the axes line up
    // with the parents'.
    return p ? p->lossyScale() * _localScale : _localScale;
}

Transform* Transform::parent() const
{
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const
{
    return gameObject()->childCount();
}
Transform* Transform::GetChild(int index) const
{
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const
{
    GameObject* c = gameObject()->Find(path);
    return c ? c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const
{
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index)
{
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling()
{
    gameObject()->SetAsLastSibling();
}
void Transform::SetAsFirstSibling()
{
    gameObject()->SetSiblingIndex(0);
}

void Transform::DumpState(nlohmann::json& state) const
{
    // The world position, so a moved parent shows in the dump even when the local value stays the
    // same.
    const Vector3 p = position();
    state["position"] = {p.x, p.y, p.z};
}
} // namespace engine
