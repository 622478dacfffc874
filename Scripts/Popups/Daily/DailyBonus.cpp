/*
 * Decides on the first enable whether a reward is due and which day of the cycle it belongs to,
 * then builds the cards and the text from that. UpdateRewardStreak sets `_due`, which the cards,
 * the text and Close all read, so it has to run first. Closing while a reward is due becomes a
 * claim: Claim writes the store, starts the grant and leaves the real closing to the grant's
 * callback through CloseDaily. After a claim `rewardStreak` stays on today's index and only `_due`
 * drops, which moves the text on to the following day.
 */
#include "Scripts/Popups/Daily/DailyBonus.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Popups/Daily/DayHandle.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include <chrono>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups::Daily
{
using engine::PlayerPrefs;
using Enums::EDailyStatus;
using System::Clock;
using System::PrefKeys;

std::shared_ptr<Settings::DailyBonusSettings> DailyBonus::LoadSettings(std::string_view path)
{
    return engine::AssetDatabase::Load<Settings::DailyBonusSettings>(std::string(path));
}

void DailyBonus::OnEnable()
{
    // UpdateDayHandles adds cards without removing old ones, so a second enable must not build
    // again.
    if (_built) return;
    _built = true;
    settings = LoadSettings(kSettingsPath);
    if (!settings || settings->rewards.empty())
    {
        // Nothing to give: the popup shows no days and its close only closes.
        engine::Log::Error("DailyBonusSettings has no rewards; the daily bonus gives nothing");
        // An empty object stands in for the settings, and zero days leaves `_due` false, so Close
        // never gets as far as reading a reward.
        settings = std::make_shared<Settings::DailyBonusSettings>();
        days = 0;
        return;
    }
    days = static_cast<int>(settings->rewards.size());
    rewardStreak = UpdateRewardStreak();
    UpdateDayHandles(rewardStreak);
    RefreshNextReward();
}

int DailyBonus::GetRewardStreak() const
{
    const int stored = PlayerPrefs::GetInt(PrefKeys::RewardStreak, -1);
    // -1 passes as the normal state before the first claim. In a 7-day cycle 0 to 6 are valid and
    // 7 starts the cycle again.
    if (stored < -1 || (days > 0 && stored >= days))
    {
        engine::Log::Warning("RewardStreak " + std::to_string(stored) + " is outside the " +
                             std::to_string(days) + "-day cycle; the cycle starts again");
        return -1;
    }
    return stored;
}

int DailyBonus::UpdateRewardStreak()
{
    const int streak = GetRewardStreak();
    // The comparison is strict, so a clock set back to an earlier day makes nothing due.
    _due = days > 0 && Clock::Today() > System::GameManager::ReadDailyBonusDay();
    // The result is used as an index into the rewards, so an unset streak becomes 0.
    if (!_due) return streak < 0 ? 0 : streak;
    // In a 7-day cycle a stored 2 gives 3, a stored 6 wraps to 0 and -1 gives 0. The step is one
    // however many days have passed, so missed days do not reset the cycle.
    return ((streak + 1) % days + days) % days;
}

void DailyBonus::UpdateDayHandles(int streak)
{
    // Sized up front so that a day whose card can't be made keeps an empty slot and the later
    // cards stay at their own index.
    dayHandles.assign(static_cast<size_t>(days), {});
    engine::GameObject* parent = dayHandlesParent ? dayHandlesParent->gameObject() : gameObject();
    for (int i = 0; i < days; ++i)
    {
        // On a day already collected, today's entry shows as collected too.
        EDailyStatus status = i < streak    ? EDailyStatus::passed
                              : i == streak ? (_due ? EDailyStatus::current : EDailyStatus::passed)
                                            : EDailyStatus::locked;
        // The enum's numeric value picks the template, so the order of EDailyStatus and of
        // `daysTemplates` must change together.
        const engine::Prefab* look = daysTemplates[static_cast<size_t>(status)];
        if (!look) continue;
        engine::GameObject* entry = engine::Instantiate(*look, parent);
        auto* handle = entry ? entry->GetComponent<DayHandle>() : nullptr;
        if (!handle) continue;
        dayHandles[static_cast<size_t>(i)].Reset(handle);
        handle->SetDay(i + 1, settings->rewards[static_cast<size_t>(i)]);
        handle->SetStatus(status);
    }
}

void DailyBonus::Close()
{
    // During a claim further calls end here, and the popup stays until CloseDaily runs.
    if (IsClosing() || _claimed) return;
    if (!_due)
    {
        PopupWithCurrencyLabel::Close();
        return;
    }
    _claimed = true;
    StopInteration();
    if (GUI::CustomButton* button = closeButton.Get()) button->SetInteractable(false);
    Claim();
}

void DailyBonus::Claim()
{
    // The day, the streak and the reward go to the store together and are flushed at once.
    PlayerPrefs::SetString(PrefKeys::DailyBonusDay, Clock::FormatDate(Clock::Today()));
    PlayerPrefs::SetInt(PrefKeys::RewardStreak, rewardStreak);
    // Dropped before RefreshNextReward below, so the text switches to the countdown.
    _due = false;
    // The cards keep the status they were built with, so today's is still marked current here.
    const DayHandle* today = nullptr;
    for (const auto& entry : dayHandles)
        if (const DayHandle* handle = entry.Get(); handle && handle->DailyStatus() == EDailyStatus::current)
        {
            today = handle;
            break;
        }
    const Settings::RewardSetting& reward = settings->rewards[static_cast<size_t>(rewardStreak)];
    Data::ResourceObject* resource = reward.resource.get();
    // With no resource to grant, the day and the streak are flushed here.
    if (!resource) PlayerPrefs::Save();
    engine::AudioClip* sound =
        resource && !resource->sound.empty() ? engine::AudioClip::Load(resource->sound) : nullptr;
    // The reward starts from today's card, or from the popup itself when that card is missing.
    const engine::Vector3 from = today ? today->transform()->position() : transform()->position();
    const engine::WeakRef<DailyBonus> self(this);
    GUI::Labels::LabelAnim::Grant(resource, reward.count, from, sound,
                                  [self]
                                  {
                                      if (DailyBonus* popup = self.Get()) popup->CloseDaily();
                                  });
    RefreshNextReward();
}

void DailyBonus::CloseDaily()
{
    // Calls the base directly, because this class's own Close returns at once after a claim.
    PopupWithCurrencyLabel::Close();
}

std::string DailyBonus::NextRewardText() const
{
    if (days <= 0) return {};
    // For a stored streak of 6 in a 7-day cycle, already collected, the next reward is index 0.
    const int next = _due ? rewardStreak : (rewardStreak + 1) % days;
    const int count = settings->rewards[static_cast<size_t>(next)].count;
    using Localization::LocalizationManager;
    using Localization::PlaceholderManager;
    if (_due)
        return PlaceholderManager::Fill(
            PlaceholderManager::Fill(
                LocalizationManager::GetText("DAILY_TODAY", "Today: {coins} coins, tomorrow {tomorrow}"),
                "coins", std::to_string(count)),
            "tomorrow", std::to_string(settings->rewards[static_cast<size_t>((next + 1) % days)].count));
    // Counts to the coming local midnight in whole minutes, rounded down: at 14:48 there are 552
    // left, shown as 9 h 12 min.
    const auto left = std::chrono::duration_cast<std::chrono::minutes>(Clock::Today() + std::chrono::days{1} -
                                                                       Clock::LocalNow());
    const long long h = left.count() / 60, m = left.count() % 60;
    // The hours are left out in the last hour, and the final seconds before midnight, which round
    // down to 0, show as 1 minute.
    const std::string in =
        h > 0 ? PlaceholderManager::Fill(
                    PlaceholderManager::Fill(
                        LocalizationManager::GetText("HOURS_MINUTES", "{hours} h {minutes} min"), "hours",
                        std::to_string(h)),
                    "minutes", std::to_string(m))
              : PlaceholderManager::Fill(LocalizationManager::GetText("MINUTES", "{minutes} min"), "minutes",
                                         std::to_string(std::max(1LL, m)));
    return PlaceholderManager::Fill(
        PlaceholderManager::Fill(
            LocalizationManager::GetText("DAILY_NEXT", "Next reward: {coins} coins in {time}"), "coins",
            std::to_string(count)),
        "time", in);
}

void DailyBonus::RefreshNextReward()
{
    if (engine::Text* text = nextRewardText.Get()) text->SetText(NextRewardText());
}

void DailyBonus::Update()
{
    // The wait for the next reward counts down while the popup is open.
    const int minute = static_cast<int>(
        std::chrono::duration_cast<std::chrono::minutes>(Clock::LocalNow().time_since_epoch()).count() %
        1440);
    // Update runs often, so the text is rebuilt only when the minute of the day changes. The
    // initial -1 equals no such minute, so the first call refreshes.
    if (minute == _shownMinute) return;
    _shownMinute = minute;
    RefreshNextReward();
}

void DailyBonus::DumpState(nlohmann::json& state) const
{
    PopupWithCurrencyLabel::DumpState(state);
    nlohmann::json cards = nlohmann::json::array();
    // An empty slot is written as null, which keeps each entry's position equal to its day index.
    for (const auto& entry : dayHandles)
        cards.push_back(entry ? nlohmann::json(std::string(Enums::ToString(entry->DailyStatus())))
                              : nlohmann::json());
    state["dailyCards"] = cards;
    state["rewardStreak"] = rewardStreak;
    state["dailyDue"] = _due;
    state["dailyClaimed"] = _claimed;
    state["nextReward"] = NextRewardText();
}
} // namespace Tessel::Scripts::Popups::Daily
