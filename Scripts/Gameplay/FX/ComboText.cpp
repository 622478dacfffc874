/*
 * Writes the combo count into a label and its shadow and reports whether the appearance animation
 * still runs. Parts that are not set are skipped.
 */
#include "Scripts/Gameplay/FX/ComboText.h"
#include "engine/anim/Animator.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::FX
{
void ComboText::SetText(int comboCount)
{
    const std::string shown = Format(comboCount);
    if (engine::Text* label = text.Get())
    {
        label->SetText(shown);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    if (engine::Text* shadow = shadowText.Get()) shadow->SetText(shown);
}

bool ComboText::isPlaying() const
{
    const engine::Animator* anim = animator.Get();
    if (!anim || !anim->isActiveAndEnabled() || anim->layerCount() == 0) return false;
    // The state does not loop, so its normalized time passes 1 when it ends: 0.35 s into the 0.7 s
    // clip gives 0.5, still playing.
    return anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

void ComboText::DumpState(nlohmann::json& state) const
{
    state["comboText"] = text ? text->text() : std::string();
    state["comboPlaying"] = isPlaying();
    if (text) state["comboColor"] = text->color().ToHtml();
}
} // namespace Tessel::Scripts::Gameplay::FX
