/*
 * Reads the developer settings from JSON, with key codes going through SettingsReader and plain
 * values through JsonFields.
 */
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/SettingsReader.h"

namespace Tessel::Scripts::Settings
{
void DebugSettings::Read(const nlohmann::json& json)
{
    // The names are case-sensitive: "Win" and "enableHotkeys" must match the asset exactly.
    SettingsReader::ReadKey(json, "Win", Win);
    SettingsReader::ReadKey(json, "Lose", Lose);
    SettingsReader::ReadKey(json, "UpdateDeck", UpdateDeck);
    engine::JsonFields::Read(json, "TestLanguage", TestLanguage);
    engine::JsonFields::Read(json, "enableHotkeys", enableHotkeys);
    SettingsReader::ReadKey(json, "BackKey", BackKey);
}
} // namespace Tessel::Scripts::Settings
