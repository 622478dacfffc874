/*
 * Reads the daily bonus switch and its reward list from JSON; the list's order gives the days'
 * order.
 */
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/SettingsReader.h"

namespace Tessel::Scripts::Settings
{
void DailyBonusSettings::Read(const nlohmann::json& json)
{
    engine::JsonFields::Read(json, "dailyBonusEnabled", dailyBonusEnabled);
    SettingsReader::ReadList(json, "rewards", rewards);
}
} // namespace Tessel::Scripts::Settings
