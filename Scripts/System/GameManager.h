#pragma once
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Settings/DailyBonusSettings.h"
#include "Scripts/Settings/DebugSettings.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/Settings/SpinSettings.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/WeakRef.h"
#include <memory>
#include <string>

namespace Tessel::Scripts::Popups
{
class MainMenu;
}

namespace Tessel::Scripts::System
{
// The application's manager: start-up settings, the daily-bonus trigger, the tutorial flag and the navigation
// operations menus and popups call. The whole game reads its settings through `GameSettings`.
class GameManager : public SingletonBehaviour<GameManager>
{
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kTweenCapacity = 1250;
    static constexpr int kSequenceCapacity = 512;

    std::shared_ptr<Settings::DebugSettings> debugSettings;
    std::shared_ptr<Settings::DailyBonusSettings> dailyBonusSettings;
    std::shared_ptr<Settings::GameSettings> GameSettings;
    std::shared_ptr<Settings::SpinSettings> luckySpinSettings;
    int lastBackgroundIndex = -1;
    bool isTutorialMode = false;
    engine::WeakRef<Popups::MainMenu> mainMenu;
    bool blockButtons = false;
    std::string fontAsset;
    bool is3D = false;

    Enums::EGameMode GetGameMode() const { return GameDataManager::GetGameMode(); }
    void SetGameMode(Enums::EGameMode mode) { GameDataManager::SetGameMode(mode); }
    bool IsTutorialMode() const { return isTutorialMode; }
    int GetLastBackgroundIndex() const { return lastBackgroundIndex; }
    void SetLastBackgroundIndex(int index) { lastBackgroundIndex = index; }

    // The amount of the "Score" resource (the Classic best); 0, and nothing stored, without a resource
    // registry in the scene.
    int GetScore() const;
    void SetScore(int value);

    // Navigation. MainMenu goes back one screen (the map during Adventure, else the main menu; on the main
    // menu the quit popup); OpenMap opens the chosen mode; OpenGame the Adventure level at "Level".
    void MainMenu();
    void OpenMap();
    void OpenGame();
    void NextLevel();
    // Stops every tween without completing it, closes the popups and raises the RestartLevel event.
    void RestartLevel();

    // Daily bonus: due when today is later than the stored day and the bonus is enabled.
    bool CheckDailyBonusConditions() const;
    void HandleDailyBonus();
    void OnMainMenuAnimationEnded();
    // The day stored under "DailyBonusDay"; yesterday when the key is absent or does not read as a date
    // (warned).
    static Clock::Days ReadDailyBonusDay();

    // Tutorial: shown once "tutorial" holds 1.
    static bool IsTutorialShown();
    static void SetTutorialCompleted();
    void SetTutorialMode(bool tutorial);
    // Forgets that the tutorial was completed and plays it again on the game screen; the chosen mode follows.
    void ReplayTutorial();

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _itemsSee3D = false; // the is3D the items were last told of
    void LoadMissingSettings();
    // Opens the daily-bonus popup, whose show callback frees the buttons; false when no popup opened.
    bool ShowDailyBonusPopup();
};
} // namespace Tessel::Scripts::System
