/*
 * Fills one day's entry and passes its status on. SetDay writes the caption and the reward count
 * and keeps both values for the getters and DumpState; SetStatus stores the status before telling
 * the toggles.
 */
#include "Scripts/Popups/Daily/DayHandle.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Popups/Daily/DayToggle.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups::Daily
{
// The caption comes from a pattern: with the fallback "Day {day}", day 3 reads "Day 3". A text
// that is gone is skipped, but day and reward are still stored.
void DayHandle::SetDay(int day, const Settings::RewardSetting& rewardSetting)
{
    _day = day;
    if (engine::Text* text = dayText.Get())
        text->SetText(Localization::PlaceholderManager::Fill(
            Localization::LocalizationManager::GetText("DAY_NUMBER", "Day {day}"), "day",
            std::to_string(day)));
    if (engine::Text* text = coinsCountText.Get()) text->SetText(std::to_string(rewardSetting.count));
    _reward = rewardSetting;
}

void DayHandle::SetStatus(Enums::EDailyStatus status)
{
    _status = status;
    for (DayToggle* toggle : gameObject()->GetComponentsInChildren<DayToggle>())
        if (toggle->isActiveAndEnabled()) toggle->SetStatus(status);
}

void DayHandle::DumpState(nlohmann::json& state) const
{
    state["dailyStatus"] = std::string(Enums::ToString(_status));
    state["day"] = _day;
    state["rewardCount"] = _reward.count;
}
} // namespace Tessel::Scripts::Popups::Daily
