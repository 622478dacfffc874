#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine
{
// A value between minValue and maxValue set by dragging the handle or pressing on the track (left to right).
// The fill rectangle stretches from the left to the value; the handle's anchors sit at the value.
// The track is the handle's parent rectangle (else the fill's parent, else the slider's own).
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler
{
public:
    Signal<float> onValueChanged;

    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    RectTransform* TrackRect() const;

    float _minValue = 0, _maxValue = 1, _value = 0;
    bool _wholeNumbers = false;
    WeakRef<RectTransform> _fillRect, _handleRect;
    Vector2 _offset{0, 0}; // where on the handle the press landed
};
} // namespace engine
