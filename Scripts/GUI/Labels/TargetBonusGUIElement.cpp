/*
 * Shows a bonus target as an icon and a count, and swaps the count for a check mark when an update
 * brings 0 or reports the target complete. The mark object's active flag is the record of
 * completion: IsChecked reads it, and CopyInto and DumpState go through IsChecked. Copies start
 * from the base entry's text and then take on the icon and the mark.
 */
#include "Scripts/GUI/Labels/TargetBonusGUIElement.h"
#include "Scripts/Gameplay/Bonus.h"
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI::Labels
{
void TargetBonusGUIElement::FillElement(
    const std::shared_ptr<LevelsData::BonusItemTemplate>& bonusItemTemplate, int targetAmount)
{
    if (Gameplay::Bonus* icon = bonus.Get()) icon->FillIcon(bonusItemTemplate);
    // The qualified call skips this class's override, so filling with an amount of 0 sets the text
    // without checking the entry.
    TargetGUIElement::UpdateCount(targetAmount, false);
}

void TargetBonusGUIElement::UpdateCount(int newCount, bool isTargetCompleted)
{
    TargetGUIElement::UpdateCount(newCount, isTargetCompleted);
    if (newCount == 0 || isTargetCompleted) TargetCheck();
}

void TargetBonusGUIElement::TargetCheck()
{
    if (engine::Text* text = countText.Get()) text->gameObject()->SetActive(false);
    if (engine::GameObject* mark = check.Get()) mark->SetActive(true);
}

bool TargetBonusGUIElement::IsChecked() const
{
    const engine::GameObject* mark = check.Get();
    return mark && mark->activeSelf();
}

void TargetBonusGUIElement::CopyInto(TargetGUIElement& copy) const
{
    TargetGUIElement::CopyInto(copy);
    // The icon and the mark need an entry of this type; any other keeps just the count text the
    // base has copied.
    auto* entry = dynamic_cast<TargetBonusGUIElement*>(&copy);
    if (!entry) return;
    if (const Gameplay::Bonus* icon = bonus.Get())
        if (Gameplay::Bonus* other = entry->bonus.Get()) other->FillIcon(icon->bonusItemTemplate);
    if (IsChecked()) entry->TargetCheck();
}

void TargetBonusGUIElement::DumpState(nlohmann::json& state) const
{
    TargetGUIElement::DumpState(state);
    state["checked"] = IsChecked();
    const Gameplay::Bonus* icon = bonus.Get();
    state["bonusKind"] =
        icon && icon->bonusItemTemplate ? nlohmann::json(icon->bonusItemTemplate->path()) : nlohmann::json();
}
} // namespace Tessel::Scripts::GUI::Labels
