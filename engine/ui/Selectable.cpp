/*
 * Tracks hover and press from pointer events and shows the resulting state as a tint on a target
 * graphic. The handlers only set flags; LateUpdate reads the state from them and from
 * IsInteractable, then fades the tint towards that state's color. Changes therefore appear at the
 * next LateUpdate, and only with the ColorTint transition.
 */
#include "engine/ui/Selectable.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine
{
bool Selectable::IsInteractable() const
{
    if (!_interactable) return false;
    // The groups above are asked again only after a change that can turn them (a group's switch, a group
    // coming, going or (dis)enabled, the hierarchy): LateUpdate asks every frame.
    if (_groupsAsked != ChangeSerial::layoutValue())
    {
        _groupsInteractable = CanvasGroup::EffectOn(gameObject()).interactable;
        _groupsAsked = ChangeSerial::layoutValue();
    }
    return _groupsInteractable;
}

// The order is the priority: disabled hides a press, and a press hides hover, so a held control
// looks pressed even after the pointer leaves it.
Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake()
{
    // A graphic assigned beforehand wins over the one on this object.
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _hovered = true;
}
void Selectable::OnPointerExit(PointerEventData&)
{
    _hovered = false;
}
void Selectable::OnPointerDown(PointerEventData& d)
{
    if (d.button == 0) _pressed = true;
}
void Selectable::OnPointerUp(PointerEventData& d)
{
    if (d.button == 0) _pressed = false;
}

void Selectable::OnDisable()
{
    // Otherwise a control disabled in mid-press would come back still pressed.
    _hovered = _pressed = false;
    if (Graphic* g = _targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->SetTint(Color::White());
}

void Selectable::LateUpdate()
{
    Graphic* g = _targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color target = colors.normalColor;
    switch (currentSelectionState())
    {
    case SelectionState::Highlighted:
        target = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        target = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        target = colors.disabledColor;
        break;
    default:
        break;
    }
    // The multiplier leaves alpha alone, so brightening does not change opacity.
    target = Color{target.r * colors.colorMultiplier, target.g * colors.colorMultiplier,
                   target.b * colors.colorMultiplier, target.a};
    // The share of the remaining difference covered this frame: with fadeDuration 0.1 and dt 0.02
    // it is 0.2, so the fade slows as it nears the target. A duration of 0 jumps at once.
    const float t =
        colors.fadeDuration > 0 ? std::min(1.0f, Time::unscaledDeltaTime() / colors.fadeDuration) : 1.0f;
    _shownTint = Color::Lerp(_shownTint, target, t);
    g->SetTint(_shownTint);
}

void Selectable::DumpState(nlohmann::json& state) const
{
    state["interactable"] = IsInteractable();
}
} // namespace engine
