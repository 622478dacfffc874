/*
 * Keeps a number between two limits and shows it by moving the anchors of a fill and a handle
 * rectangle. Value changes go through Set, which clamps, stores, moves the anchors and only then
 * notifies. A press or drag becomes a point in the track, then a share of its width, then a value.
 * A press on the handle records the offset that later drags subtract.
 */
#include "engine/ui/Slider.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{
float Slider::ClampValue(float v) const
{
    // Sorted first because std::clamp needs low <= high, so reversed limits work too.
    v = std::clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v)
{
    // Stored before Set, which clamps against it: raising the minimum to 0.5 moves a value of 0.2
    // to 0.5 and notifies.
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v)
{
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v)
{
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetValue(float v)
{
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::normalizedValue() const
{
    if (_maxValue == _minValue) return 0;
    return MathUtil::InverseLerp(_minValue, _maxValue, _value);
}
void Slider::SetNormalizedValue(float v)
{
    // With limits 10 and 20, 0.25 gives 12.5, which whole numbers round to 13.
    SetValue(MathUtil::LerpUnclamped(_minValue, _maxValue, MathUtil::Clamp01(v)));
}

void Slider::Set(float v, bool notify)
{
    const float nv = ClampValue(v);
    const bool changed = nv != _value;
    _value = nv;
    UpdateVisuals();
    // Listeners run last and so see the new value; one that sets the same value again causes no
    // second call.
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(RectTransform* r)
{
    _fillRect.Reset(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r)
{
    _handleRect.Reset(r);
    UpdateVisuals();
}

void Slider::OnEnable()
{
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float t = normalizedValue();
    if (RectTransform* fill = _fillRect.Get())
    {
        // Only the horizontal anchors follow the value; the vertical ones keep their layout.
        fill->SetAnchors({0, fill->anchorMin().y}, {t, fill->anchorMax().y});
    }
    if (RectTransform* handle = _handleRect.Get())
    {
        handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
    }
}

RectTransform* Slider::TrackRect() const
{
    if (RectTransform* h = _handleRect.Get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = _fillRect.Get(); f && f->parentRect()) return f->parentRect();
    return RectTransform::Of(this);
}

void Slider::UpdateDrag(const PointerEventData& data)
{
    RectTransform* track = TrackRect();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.position, data.pressEventCamera,
                                                                  local))
        return;
    const Rect r = track->rect();
    if (r.width <= 0) return;
    // With r.x = -100, width 200, local.x 60 and offset 10: (60 - 10 + 100) / 200 = 0.75.
    SetNormalizedValue((local.x - _offset.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || data.button != 0) return;
    // Cleared so a press on the track does not reuse the grip of an earlier drag.
    _offset = {0, 0};
    RectTransform* handle = _handleRect.Get();
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, data.position, data.pressEventCamera))
    {
        // Keep the grip: the value does not jump when the press lands off the handle's centre.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, data.position,
                                                                     data.pressEventCamera, local))
            _offset = local - handle->rect().center();
    }
    else
        UpdateDrag(data);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data)
{
    // Checked on each drag event, so a slider made non-interactable halfway stops following.
    if (!IsInteractable() || data.button != 0) return;
    UpdateDrag(data);
}

void Slider::DumpState(nlohmann::json& state) const
{
    Selectable::DumpState(state);
    state["value"] = _value;
    state["minValue"] = _minValue;
    state["maxValue"] = _maxValue;
}
} // namespace engine
