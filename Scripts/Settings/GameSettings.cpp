/*
 * Copies the game's settings from a JSON asset into the fields, one named key at a time. A new
 * setting needs both a field with a default in the header and a line in Read, or the asset's value
 * is never picked up.
 */
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SettingsReader.h"
#include "engine/assets/JsonFields.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Settings
{
using engine::JsonFields;

void GameSettings::Read(const nlohmann::json& json)
{
    // JSON keys are case-sensitive, and "ScorePerLine" and "ResetComboAfterMoves" begin with a
    // capital, unlike the others.
    JsonFields::Read(json, "coins", coins);
    JsonFields::Read(json, "enableAds", enableAds);
    JsonFields::Read(json, "enableLuckySpin", enableLuckySpin);
    JsonFields::Read(json, "enablePreFailedPopup", enablePreFailedPopup);
    JsonFields::Read(json, "privacyPolicyUrl", privacyPolicyUrl);
    JsonFields::Read(json, "storePageUrl", storePageUrl);
    JsonFields::Read(json, "enableTimedMode", enableTimedMode);
    JsonFields::Read(json, "globalTimedModeSeconds", globalTimedModeSeconds);
    JsonFields::Read(json, "continueTimerBonus", continueTimerBonus);
    JsonFields::Read(json, "ScorePerLine", ScorePerLine);
    JsonFields::Read(json, "enablePool", enablePool);
    JsonFields::Read(json, "ResetComboAfterMoves", ResetComboAfterMoves);
    JsonFields::Read(json, "continuePrice", continuePrice);
    JsonFields::Read(json, "hintPrice", hintPrice);
    JsonFields::Read(json, "failedTimerStart", failedTimerStart);
    // The enum is stored by name, so a new map type can be chosen in the asset only once its name
    // is paired with its value here.
    SettingsReader::ReadEnum(
        json, "mapType", mapType,
        {{"Tiled", Enums::EMapType::Tiled}, {"Scrollable", Enums::EMapType::Scrollable}});
    JsonFields::Read(json, "maxLevelsInRow", maxLevelsInRow);
    JsonFields::Read(json, "maxRows", maxRows);
}
} // namespace Tessel::Scripts::Settings
