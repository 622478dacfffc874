#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

namespace engine
{
// A scroll view: `content` moves inside `viewport` (the scroll rect's own rectangle when none) by dragging,
// the mouse wheel and code. Elastic: dragged past an end, the content stretches with resistance and springs
// back (elasticity: seconds of the spring). Inertia: after a drag the content keeps its speed, slowed by
// decelerationRate per second. Clip with a RectMask on the viewport.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Units the content moves per wheel notch.
    float scrollSensitivity = 40.0f;
    Signal<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content.Reset(c); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport.Reset(v); }

    // 0 at the left / bottom end, 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(const Vector2& v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool isDragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void DumpState(nlohmann::json& state) const override;

    // The content's bounds and the view's, in the viewport's local space (content padded to the view's size
    // when smaller).
    Rect ContentBounds() const;
    Rect ViewBounds() const;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPositionAxis(float value, int axis);
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

    WeakRef<RectTransform> _content, _viewport;
    Vector2 _velocity{0, 0};
    bool _dragging = false;
    Vector2 _pointerStartLocal{0, 0};
    Vector2 _contentStartPosition{0, 0};
    Vector2 _prevPosition{0, 0};
};
} // namespace engine
