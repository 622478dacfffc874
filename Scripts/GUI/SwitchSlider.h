#pragma once
#include "engine/ui/Slider.h"

namespace Tessel::Scripts::GUI
{
// A 0-or-1 slider drawn as an on/off switch: a tap anywhere on it flips it, and a drag does nothing, so a
// finger resting on the knob still switches.
class SwitchSlider : public engine::Slider
{
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    bool IsOn() const { return value() > 0.5f; }
};
} // namespace Tessel::Scripts::GUI
