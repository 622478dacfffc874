/*
 * Holds an on/off flag, mirrors it in the graphic's enabled state and keeps it in step with an
 * optional group. Clicks and setters meet in Set, which stores the flag, lets the group turn the
 * others off, and notifies last.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"
#include <nlohmann/json.hpp>

namespace engine
{
void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    ToggleGroup* g = _group.Get();
    // In a group that must keep one on, the last one on stays on.
    if (!on && _isOn && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1 && isActiveAndEnabled())
        on = true;
    // A refused switch-off also ends here, without notifying.
    if (on == _isOn)
    {
        UpdateGraphic();
        return;
    }
    // Stored before the group is told: the other toggle then counts two on and may go off. Alone,
    // it would refuse.
    _isOn = on;
    if (on && g) g->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::SetGraphic(Graphic* g)
{
    _graphic.Reset(g);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* g)
{
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
    _group.Reset(g);
    if (g)
    {
        g->RegisterToggle(this);
        if (_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnEnable()
{
    UpdateGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button != 0 || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::DumpState(nlohmann::json& state) const
{
    Selectable::DumpState(state);
    state["isOn"] = _isOn;
}
} // namespace engine
