#pragma once
#include "engine/core/ChangeSerial.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
// Position, rotation and scale of a scene object relative to its parent (z kept for depth order).
// The hierarchy itself lives on GameObject; Transform forwards to it for convenience.
class Transform : public Component
{
public:
    Vector3 localPosition() const { return _localPosition; }
    virtual void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Matrix4 LocalToParent() const;
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Bumped on every change of this transform; rectangles and hit areas compare it.
    uint64_t version() const { return _version; }

    void DumpState(nlohmann::json& state) const override;

protected:
    friend class GameObject; // sibling order changes layout and drawing: it marks the transform changed
    void Touch()
    {
        ++_version;
        ChangeSerial::Bump();
    }
    // A move, turn or scale: what is drawn and hit changes, the layout (which reads sizes) does not.
    void TouchPlacement()
    {
        ++_version;
        ChangeSerial::BumpPlacement(this);
    }
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};

private:
    uint64_t _version = 0;
};
} // namespace engine
