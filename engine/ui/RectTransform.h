#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine
{
class Component;
class GameObject;

// A UI rectangle placed inside its parent's rectangle by anchors, pivot, anchored position and size delta.
// Units are the canvas's reference units; the canvas root maps them to pixels or world units.
// The local position (x, y) follows from the parent's rectangle and is kept in step on every change; z is
// free. Create UI objects with GameObject::CreateWith<RectTransform>(name, parent).
class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom,
    };

    // The rectangle of a UI object; none for none or an object placed by a plain transform.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(const Component* component);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& v);
    // Both anchors at once (one rebuild).
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(const Vector2& v);
    // The pivot's offset from the anchor reference point (the anchors' box at the pivot's fractions).
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& v);
    // Size minus the size of the anchors' box.
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v);
    // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the upper-right
    // anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space: x, y of its lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Bottom-left, top-left, top-right, bottom-right in world space.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // Keeps the anchors and changes sizeDelta so the rectangle is `size` long on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Sets anchoredPosition from (x, y) and keeps z.
    void SetLocalPosition(const Vector3& p) override;

    RectTransform* parentRect() const;
    // Changes on this rectangle's geometry or any ancestor's (layout groups and graphics compare it).
    uint64_t geometryVersion() const { return _geometryVersion; }

    void DumpState(nlohmann::json& state) const override;

    // Re-derives the local position and passes the change to child rectangles.
    void Rebuild();

protected:
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void Changed();
    void Moved(); // only its position: the layout reads none

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    uint64_t _geometryVersion = 0;
};
} // namespace engine
