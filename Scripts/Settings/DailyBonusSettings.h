#pragma once
#include "Scripts/Settings/RewardSetting.h"
#include "Scripts/Settings/SettingsBase.h"
#include <vector>

namespace Tessel::Scripts::Settings
{
// The daily bonus: on or off, and one reward per day of the cycle.
class DailyBonusSettings : public SettingsBase
{
public:
    bool dailyBonusEnabled = true;
    std::vector<RewardSetting> rewards;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Settings
