#pragma once
#include "Scripts/Enums/EDailyStatus.h"
#include "Scripts/Settings/RewardSetting.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups::Daily
{
// One day of the daily bonus: its caption and number, its reward, and whether it is collected, today's or
// still to come.
class DayHandle : public engine::Component
{
public:
    engine::WeakRef<engine::Text> dayText;
    engine::WeakRef<engine::Text> coinsCountText;

    Enums::EDailyStatus DailyStatus() const { return _status; }
    const Settings::RewardSetting& RewardData() const { return _reward; }
    int day() const { return _day; }

    // The caption gets " " + day; the count shows the reward in plain digits.
    void SetDay(int day, const Settings::RewardSetting& rewardSetting);
    // Sets the status and passes it to every active DayToggle of the entry.
    void SetStatus(Enums::EDailyStatus status);

    void DumpState(nlohmann::json& state) const override;

private:
    Enums::EDailyStatus _status = Enums::EDailyStatus::locked;
    Settings::RewardSetting _reward;
    int _day = 0;
};
} // namespace Tessel::Scripts::Popups::Daily
