/*
 * Fills the spin price and the wheel's segments from JSON; a missing or non-array "rewards" keeps
 * the current list.
 */
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/Settings/SettingsReader.h"

namespace Tessel::Scripts::Settings
{
void SpinSettings::Read(const nlohmann::json& json)
{
    engine::JsonFields::Read(json, "costToSpin", costToSpin);
    SettingsReader::ReadList(json, "rewards", rewards);
}
} // namespace Tessel::Scripts::Settings
