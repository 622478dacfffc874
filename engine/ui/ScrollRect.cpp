/*
 * Scrolls a content rectangle by writing its anchored position in answer to drags, the wheel, code
 * and per-frame motion. Bounds are measured in the viewport's local space, and CalculateOffset
 * turns them into the shift that brings the content back to its ends. OnBeginDrag records the
 * start that OnDrag measures from; LateUpdate samples the velocity during the drag and spends it
 * on inertia or the spring afterwards. These paths move the content through
 * SetContentAnchoredPosition, which holds locked axes still and signals real changes.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x; it stays between 0 and 1 for x >= 0, so a long frame cannot make the
    // spring explode.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot.
    if ((target - current > 0.0f) == (output > target))
    {
        // Snapping to the target also brings the velocity to 0, so the spring does not swing out
        // on the other side.
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}
} // namespace

RectTransform* ScrollRect::viewport() const
{
    if (RectTransform* v = _viewport.Get()) return v;
    return RectTransform::Of(this);
}

Rect ScrollRect::ViewBounds() const
{
    const RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

// Goes through world corners so that the content's own scale and rotation count; the result is the
// box around them.
Rect ScrollRect::ContentBounds() const
{
    const RectTransform* c = _content.Get();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4 toView = v->WorldToLocal();
    Vector2 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
    for (const auto& w : corners)
    {
        const Vector2 p(toView * Vector4(w, 1.0f));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Content smaller than the view behaves as if it were as large, placed by its pivot.
    const Rect view = v->rect();
    const Vector2 size = mx - mn;
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
    {
        const float diff = view.size()[a] - size[a];
        if (diff > 0)
        {
            // View 300, content 200, pivot 1: the missing 100 is all added below the minimum and
            // the maximum stays.
            mn[a] -= diff * pivot[a];
            mx[a] += diff * (1 - pivot[a]);
        }
    }
    return Rect::MinMax(mn, mx);
}

// The correction to add after a planned move of `delta`. View 0 to 300, content 0 to 500, delta
// 20: the left end would sit at 20, so the offset is -20. Locked axes give 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect cb = ContentBounds();
    const Rect vb = ViewBounds();
    Vector2 mn = cb.min() + delta, mx = cb.max() + delta;
    if (horizontal)
    {
        if (mn.x > vb.xMin())
            offset.x = vb.xMin() - mn.x;
        else if (mx.x < vb.xMax())
            offset.x = vb.xMax() - mx.x;
    }
    if (vertical)
    {
        if (mx.y < vb.yMax())
            offset.y = vb.yMax() - mx.y;
        else if (mn.y > vb.yMin())
            offset.y = vb.yMin() - mn.y;
    }
    return offset;
}

// Maps an overshoot to a smaller one of the same sign that never reaches the view's size: 100 in a
// view of 400 becomes about 48.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* c = _content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    // Listeners hear nothing when a locked axis or an end leaves the content in place.
    if (position != c->anchoredPosition())
    {
        c->SetAnchoredPosition(position);
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() const
{
    const Rect cb = ContentBounds();
    const Rect vb = ViewBounds();
    Vector2 out(0, 0);
    for (int a = 0; a < 2; ++a)
    {
        // The length that does not fit. Content 900 in a view of 300 hides 600; with its left edge
        // 150 before the view's, the value is 150 / 600 = 0.25.
        const float hidden = cb.size()[a] - vb.size()[a];
        if (hidden <= 0.0001f)
            out[a] = cb.min()[a] > vb.min()[a] + 0.0001f ? 1.0f : 0.0f;
        else
            out[a] = (vb.min()[a] - cb.min()[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p)
{
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis)
{
    RectTransform* c = _content.Get();
    if (!c) return;
    const Rect cb = ContentBounds();
    const Rect vb = ViewBounds();
    const float hidden = cb.size()[axis] - vb.size()[axis];
    // The inverse of normalizedPosition. The value is not clamped, so 1.5 places the content
    // beyond its end.
    const float wantedMin = vb.min()[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    const float move = wantedMin - cb.min()[axis];
    if (std::abs(move) > 0.001f)
    {
        // Anchored units may differ from view units when the content is scaled.
        const float scale = c->localScale()[axis] != 0 ? c->localScale()[axis] : 1.0f;
        ap[axis] += move / scale;
        c->SetAnchoredPosition(ap);
        // Leftover speed would carry the content away from the place just set.
        _velocity[axis] = 0;
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (data.button != 0 || !isActiveAndEnabled() || !_content) return;
    _velocity = {0, 0};
    // Stays the start point if the conversion below fails, as that leaves its output untouched.
    _pointerStartLocal = {0, 0};
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.pressPosition,
                                                             data.pressEventCamera, _pointerStartLocal);
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!_dragging || data.button != 0 || !isActiveAndEnabled() || !_content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), data.position,
                                                                  data.pressEventCamera, local))
        return;
    // Measured from the drag's start, not added up per event, so rounding does not accumulate.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The offset is asked for the move from the current place, because the bounds are measured
    // there.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic)
    {
        const Rect vb = ViewBounds();
        // The position now sits exactly at the end; the damped part of the overshoot is given
        // back.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

// Does not ask whether the component is active, so a left release clears the flag even then.
void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.button != 0) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    if (!isActiveAndEnabled() || !_content) return;
    Vector2 delta = data.scrollDelta;
    // Wheel up (away from the user) shows what is above: the content moves down.
    delta.y *= -1;
    // With one scrolling axis, the stronger wheel direction drives it.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    Vector2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its end here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = _content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset != Vector2(0, 0) || _velocity != Vector2(0, 0)))
    {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a)
        {
            // Past an end the spring takes over from inertia, starting with the speed the content
            // already has.
            if (movementType == MovementType::Elastic && offset[a] != 0)
            {
                float speed = _velocity[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                // Speeds under 1 unit per second become 0, so the motion ends instead of creeping
                // on.
                if (std::abs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            }
            else if (inertia)
            {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is 135 after one second.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            }
            else
                _velocity[a] = 0;
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia)
    {
        const Vector2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
        // Blends samples so one uneven frame does not decide the throw: dt 0.02 weighs the new one
        // 0.2, and from 0.1 up it replaces the old.
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Kept up outside drags too, so a drag's first sample does not include earlier movement.
    _prevPosition = c->anchoredPosition();
}

void ScrollRect::DumpState(nlohmann::json& state) const
{
    const Vector2 p = normalizedPosition();
    state["normalizedPosition"] = {p.x, p.y};
}
} // namespace engine
