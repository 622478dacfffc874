#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/RewardSetting.h"
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Prefab;
class Text;
} // namespace engine

namespace Tessel::Scripts::Popups::Daily
{
class DayHandle;

// The daily bonus: a row of the cycle's days (collected, today, still to come); closing it collects today's
// reward. The day, the streak and the coins are written together, and flushed, when the player collects,
// so a run that ends with the popup open loses nothing: the bonus is still due at the next start.
class DailyBonus : public PopupWithCurrencyLabel
{
public:
    static constexpr std::string_view kSettingsPath = "Settings/DailyBonusSettings";

    std::vector<engine::WeakRef<DayHandle>> dayHandles;
    std::shared_ptr<Settings::DailyBonusSettings> settings;
    int rewardStreak = 0;
    // The looks of a locked, a passed and today's day, by EDailyStatus.
    std::array<const engine::Prefab*, 3> daysTemplates{};
    engine::WeakRef<engine::Transform> dayHandlesParent;
    engine::WeakRef<engine::Text> nextRewardText;
    int days = 0;

    static std::shared_ptr<Settings::DailyBonusSettings> LoadSettings(std::string_view path);
    // Today's index in the cycle: the stored one moved on by one when a new day has begun. Nothing is
    // written until the player collects.
    int UpdateRewardStreak();
    // "RewardStreak", -1 when absent; a stored value outside the cycle starts it again (-1), warned.
    int GetRewardStreak() const;
    void UpdateDayHandles(int streak);
    // Collects today's reward (once), then closes. On a day already collected it only closes.
    void Close() override;
    void CloseDaily();

    // Whether today's reward is still to be collected in this opening.
    bool due() const { return _due; }
    bool claimed() const { return _claimed; }
    // "Next reward: 15 coins in 9 h 12 min".
    std::string NextRewardText() const;

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Claim();
    void RefreshNextReward();

    bool _built = false;
    bool _due = false;
    bool _claimed = false;
    int _shownMinute = -1;
};
} // namespace Tessel::Scripts::Popups::Daily
