#pragma once
#include "Scripts/Enums/EMapType.h"
#include "Scripts/Settings/SettingsBase.h"
#include <string>

namespace Tessel::Scripts::Settings
{
// The game's tunable numbers. Each field holds its value on creation until the asset sets it.
class GameSettings : public SettingsBase
{
public:
    int coins = 0;
    bool enableAds = true;
    bool enableLuckySpin = true;
    bool enablePreFailedPopup = true;
    std::string privacyPolicyUrl;
    // The game's page, linked from the shared statistics.
    std::string storePageUrl;
    bool enableTimedMode = false;
    int globalTimedModeSeconds = 60;
    int continueTimerBonus = 30;
    int ScorePerLine = 10;
    bool enablePool = false;
    int ResetComboAfterMoves = 3;
    int continuePrice = 15;
    // Coins a hint costs; 0 makes it free.
    int hintPrice = 0;
    int failedTimerStart = 5;
    Enums::EMapType mapType = Enums::EMapType::Tiled;
    int maxLevelsInRow = 8;
    int maxRows = 8;

    void Read(const nlohmann::json& json) override;
};
} // namespace Tessel::Scripts::Settings
