/*
 * Shows the points made towards a score target on a slider, with a number in a bubble at its end.
 * On enable, an element outside a popup finds the target manager, and Init takes the first open
 * score target, sets the slider's range and registers for updates. UpdateCount then tweens the
 * slider, whose change event runs UpdateScoreText, so number and bubble follow every step of the
 * animation. Copies made through CopyInto have registers off and keep the values they were given.
 */
#include "Scripts/GUI/Labels/TargetScoreGUIElement.h"
#include "Scripts/Gameplay/Managers/TargetManager.h"
#include "Scripts/LevelsData/ScoreTargetScriptable.h"
#include "Scripts/LevelsData/Target.h"
#include "Scripts/Popups/Popup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace Tessel::Scripts::GUI::Labels
{
void TargetScoreGUIElement::OnEnable()
{
    // The listener is added before Init, so the values set during setup already reach the text and
    // the bubble. It captures this, which is why OnDisable has to remove it.
    if (engine::Slider* bar = scoreSlider.Get())
        _listener = bar->onValueChanged.AddListener([this](float value) { UpdateScoreText(value); });
    // A bar inside a popup only shows what the popup gives it.
    if (!registers || gameObject()->GetComponentInParent<Popups::Popup>(true)) return;
    // The manager is searched for only while no reference is held, so enabling the element again
    // reuses the one found earlier.
    if (!targetInstance)
        targetInstance.Reset(engine::FindObjectOfType<Gameplay::Managers::TargetManager>(true));
    if (Gameplay::Managers::TargetManager* manager = targetInstance.Get()) Init(manager->GetTargets());
}

void TargetScoreGUIElement::OnDisable()
{
    if (engine::Slider* bar = scoreSlider.Get(); bar && _listener >= 0)
        bar->onValueChanged.RemoveListener(_listener);
    // An index of -1 means no listener is attached, so a second disable removes nothing.
    _listener = -1;
    if (currentTween) currentTween.Kill();
}

// Uses the first match and stops there. Targets with an amount of 0 or no kind are skipped, and
// the typeid test wants exactly ScoreTargetScriptable, so a class derived from it would not count.
void TargetScoreGUIElement::Init(const std::vector<LevelsData::Target>& targets)
{
    for (const LevelsData::Target& target : targets)
    {
        const LevelsData::TargetScriptable* kind = target.targetScriptable.get();
        if (target.amount == 0 || !kind || typeid(*kind) != typeid(LevelsData::ScoreTargetScriptable))
            continue;
        if (engine::Text* total = totalText.Get()) total->SetText(std::to_string(target.totalAmount));
        // The bar is set up before it registers: registering hands it its start count.
        SetupScoreSlider(target.amount);
        if (Gameplay::Managers::TargetManager* manager = targetInstance.Get())
            manager->RegisterTargetGuiElement(kind, this);
        return;
    }
}

void TargetScoreGUIElement::SetupScoreSlider(int maxValue)
{
    // A tween still running would write its old values over the reset.
    if (currentTween) currentTween.Kill();
    if (engine::Slider* bar = scoreSlider.Get())
    {
        bar->SetMinValue(0);
        // The maximum is at least 1, so an amount of 0 or less still gives the slider a range that
        // is not empty.
        bar->SetMaxValue(static_cast<float>(std::max(maxValue, 1)));
        bar->SetValue(0);
    }
    // Called directly so that the text and bubble are right even if setting the value raises no
    // change event.
    UpdateScoreText(0);
}

void TargetScoreGUIElement::SetStartCount(int /*count*/, const LevelsData::Target& target)
{
    // The bar shows the points made: none on a fresh target, whatever its remaining amount is.
    const float made = static_cast<float>(std::max(target.totalAmount - target.amount, 0));
    if (engine::Slider* bar = scoreSlider.Get()) bar->SetValue(made);
    UpdateScoreText(made);
}

// The count is added to the bar's present value, so it works as a gain and not as a new total:
// with the bar at 120, a newCount of 30 runs it to 150.
void TargetScoreGUIElement::UpdateCount(int newCount, bool /*isTargetCompleted*/)
{
    engine::Slider* bar = scoreSlider.Get();
    if (!bar) return;
    if (currentTween) currentTween.Kill();
    const float from = bar->value();
    // The tween holds only a weak reference, so a slider destroyed in mid-animation is skipped
    // instead of being written to.
    const engine::WeakRef<engine::Slider> weak(bar);
    currentTween = engine::Tween::Float(from, from + static_cast<float>(newCount), duration,
                                        [weak](float v)
                                        {
                                            if (engine::Slider* s = weak.Get()) s->SetValue(v);
                                        })
                       .SetEase(engine::Ease::InOutQuad)
                       .SetTarget(this);
}

// Rounds to the nearest whole point, so 41.6 in mid-tween reads 42. The bubble and the handle have
// different parents, so the position is copied and not an offset within the parent.
void TargetScoreGUIElement::UpdateScoreText(float value)
{
    if (engine::Text* text = countText.Get())
        text->SetText(std::to_string(static_cast<int>(std::lround(value))));
    const engine::Slider* bar = scoreSlider.Get();
    engine::Transform* bubble = circleBack.Get();
    if (bar && bubble)
        if (const engine::RectTransform* handle = bar->handleRect()) bubble->SetPosition(handle->position());
}

float TargetScoreGUIElement::BarValue() const
{
    const engine::Slider* bar = scoreSlider.Get();
    return bar ? bar->value() : 0.0f;
}

float TargetScoreGUIElement::BarMax() const
{
    const engine::Slider* bar = scoreSlider.Get();
    return bar ? bar->maxValue() : 0.0f;
}

void TargetScoreGUIElement::CopyInto(TargetGUIElement& copy) const
{
    TargetGUIElement::CopyInto(copy);
    auto* entry = dynamic_cast<TargetScoreGUIElement*>(&copy);
    if (!entry) return;
    entry->registers = false;
    if (engine::Text* total = entry->totalText.Get())
        if (const engine::Text* mine = totalText.Get()) total->SetText(mine->text());
    if (engine::Slider* bar = entry->scoreSlider.Get())
    {
        // The maximum goes first, because a value set before it could be cut to the old range.
        bar->SetMaxValue(BarMax());
        bar->SetValue(BarValue());
    }
}

void TargetScoreGUIElement::DumpState(nlohmann::json& state) const
{
    TargetGUIElement::DumpState(state);
    state["barValue"] = BarValue();
    state["barMax"] = BarMax();
    const engine::Text* total = totalText.Get();
    state["total"] = total ? total->text() : std::string();
}
} // namespace Tessel::Scripts::GUI::Labels
