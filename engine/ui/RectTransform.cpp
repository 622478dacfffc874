/*
 * Derives a UI rectangle's size and local position from its parent's rectangle and its own
 * anchors, pivot, anchored position and size delta. Setters store these inputs, then call Changed
 * or Moved, which mark the transform and run Rebuild. Rebuild refreshes the stored local position
 * and goes down through the child rectangles. The size is not stored: rect() works it out up the
 * parent chain on each call.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include <nlohmann/json.hpp>

namespace engine
{
RectTransform* RectTransform::Of(const GameObject* go)
{
    return go && go->transform() ? go->transform()->As<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Of(const Component* component)
{
    return component ? Of(component->gameObject()) : nullptr;
}

RectTransform* RectTransform::parentRect() const
{
    Transform* p = parent();
    return p ? p->As<RectTransform>() : nullptr;
}

// Without a parent rectangle this is zero, so anchors add nothing and the size is sizeDelta alone.
Vector2 RectTransform::ParentSize() const
{
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2(0, 0);
}

// In the parent's local space, whose origin is the parent's pivot. Parent 400 wide with pivot 0.5,
// anchors 0 to 1, own pivot 0.25: -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect pr = p->rect();
    const Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.min() + pr.size() * anchor;
}

// Parent 400 wide, anchors 0 to 1, sizeDelta -20 and pivot 0.5 give a width of 380 starting at x =
// -190.
Rect RectTransform::rect() const
{
    const Vector2 size = ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Rebuild()
{
    const Vector2 p = AnchorReference() + _anchoredPosition;
    if (p.x != _localPosition.x || p.y != _localPosition.y)
    {
        _localPosition.x = p.x;
        _localPosition.y = p.y;
        // Only the position follows: what moved its anchors or resized its parent told the layout.
        TouchPlacement();
    }
    // Counts up even when the position stayed the same, since a resized parent can change the size
    // alone.
    ++_geometryVersion;
    if (!gameObject()) return;
    for (const auto& child : gameObject()->children())
        if (auto* rt = RectTransform::Of(child.get())) rt->Rebuild();
}

void RectTransform::Changed()
{
    Touch();
    Rebuild();
}

void RectTransform::Moved()
{
    TouchPlacement();
    Rebuild();
}

void RectTransform::Awake()
{
    Rebuild();
}
void RectTransform::OnTransformParentChanged()
{
    Rebuild();
}

void RectTransform::SetAnchorMin(const Vector2& v)
{
    if (v == _anchorMin) return;
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(const Vector2& v)
{
    if (v == _anchorMax) return;
    _anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(const Vector2& v)
{
    if (v == _pivot) return;
    _pivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(const Vector2& v)
{
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Moved();
}
void RectTransform::SetSizeDelta(const Vector2& v)
{
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const
{
    return _anchoredPosition - _sizeDelta * _pivot;
}
Vector2 RectTransform::offsetMax() const
{
    return _anchoredPosition + _sizeDelta * (Vector2(1, 1) - _pivot);
}

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, size 100 and
// position 0, going from -50 to -30 gives size 80 and position 10, so the right side stays at 50.
void RectTransform::SetOffsetMin(const Vector2& v)
{
    const Vector2 delta = v - offsetMin();
    _sizeDelta -= delta;
    _anchoredPosition += delta * (Vector2(1, 1) - _pivot);
    Changed();
}
// The mirror case: the size grows by delta and the pivot follows by its own fraction, which keeps
// offsetMin unchanged.
void RectTransform::SetOffsetMax(const Vector2& v)
{
    const Vector2 delta = v - offsetMax();
    _sizeDelta += delta;
    _anchoredPosition += delta * _pivot;
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const
{
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
    GetLocalCorners(corners);
    const Matrix4 m = LocalToWorld();
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector3(m * Vector4(corners[i], 1.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    Vector2 d = _sizeDelta;
    d[i] = size - ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    amin[axis] = anchor;
    amax[axis] = anchor;
    sd[axis] = size;
    // The pivot's distance from the edge, negative for top and right because the rectangle lies
    // inwards. Top, inset 10, size 40, pivot 0.5: -10 - 20 = -30.
    ap[axis] = end ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    // Written straight to the fields so that a single Changed covers all four; the setters would
    // each rebuild.
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    Changed();
}

void RectTransform::SetLocalPosition(const Vector3& p)
{
    // The position it already derives (a sibling reorder marks the transform this way) must not round the
    // anchored position.
    const Vector2 reference = AnchorReference();
    if (Vector2(p.x, p.y) != reference + _anchoredPosition) _anchoredPosition = Vector2(p.x, p.y) - reference;
    // Stored whole because Rebuild writes only x and y; z would otherwise be lost.
    _localPosition = p;
    Moved();
}

void RectTransform::DumpState(nlohmann::json& state) const
{
    Transform::DumpState(state);
    const Rect r = rect();
    state["anchoredPosition"] = {_anchoredPosition.x, _anchoredPosition.y};
    state["size"] = {r.width, r.height};
}
} // namespace engine
