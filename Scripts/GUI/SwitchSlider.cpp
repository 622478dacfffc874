/*
 * Flips the value between its two ends on pointer down, and overrides both drag handlers with
 * nothing so movement cannot change it.
 */
#include "Scripts/GUI/SwitchSlider.h"

namespace Tessel::Scripts::GUI
{
void SwitchSlider::OnPointerDown(engine::PointerEventData& /*data*/)
{
    if (!IsInteractable()) return;
    SetValue(IsOn() ? minValue() : maxValue());
}

void SwitchSlider::OnBeginDrag(engine::PointerEventData& /*data*/) {}

void SwitchSlider::OnDrag(engine::PointerEventData& /*data*/) {}
} // namespace Tessel::Scripts::GUI
