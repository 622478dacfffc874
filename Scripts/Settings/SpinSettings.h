#pragma once
#include "Scripts/Settings/RewardSettingSpin.h"
#include "Scripts/Settings/SettingsBase.h"
#include <vector>

namespace Tessel::Scripts::Settings
{
// The lucky spin: the price of a paid spin and the wheel's segments.
class SpinSettings : public SettingsBase
{
public:
    int costToSpin = 10;
    std::vector<RewardSettingSpin> rewards;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Settings
