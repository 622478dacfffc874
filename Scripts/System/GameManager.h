#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SingletonBehaviour.h"
#include <memory>
#include <string>

namespace Tessel::Scripts::System
{
// The application's manager: start-up settings, the daily-bonus trigger, the tutorial flag and the navigation
// operations menus and popups call. The whole game reads its settings through `GameSettings`.
class GameManager : public SingletonBehaviour<GameManager>
{
public:
    std::shared_ptr<Settings::DebugSettings> debugSettings;
    std::shared_ptr<Settings::DailyBonusSettings> dailyBonusSettings;
    std::shared_ptr<Settings::GameSettings> GameSettings;
    std::shared_ptr<Settings::SpinSettings> luckySpinSettings;
    int lastBackgroundIndex = -1;
    bool isTutorialMode = false;
    bool blockButtons = false;
    std::string fontAsset;
    bool is3D = false;

    Enums::EGameMode GetGameMode() const { return GameDataManager::GetGameMode(); }
    void SetGameMode(Enums::EGameMode mode) { GameDataManager::SetGameMode(mode); }
    bool IsTutorialMode() const { return isTutorialMode; }
    int GetLastBackgroundIndex() const { return lastBackgroundIndex; }
    void SetLastBackgroundIndex(int index) { lastBackgroundIndex = index; }
};
} // namespace Tessel::Scripts::System
