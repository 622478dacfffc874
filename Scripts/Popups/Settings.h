#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "engine/core/WeakRef.h"
#include <string_view>

namespace engine
{
class Slider;
}

namespace Tessel::Scripts::Popups
{
class MenuManager;

// The settings, on the main menu ("Popups/Settings") and as the game's pause ("Popups/SettingsGame"): music
// and sound switches, the vibration strength, the privacy notice, and in a game Retry and Menu. Opening it
// over a game pauses and saves that game; closing it plays on.
class Settings : public PopupWithCurrencyLabel
{
public:
    static constexpr std::string_view VibrationPrefKey = "VibrationLevel";
    static constexpr const char* kGameTemplate = "Popups/SettingsGame";

    engine::WeakRef<GUI::CustomButton> back;
    engine::WeakRef<GUI::CustomButton> retryButton;
    engine::WeakRef<GUI::CustomButton> privacyButton;
    // Main menu only: plays the tutorial again.
    engine::WeakRef<GUI::CustomButton> tutorialButton;
    engine::WeakRef<engine::Slider> vibrationSlider;
    engine::WeakRef<MenuManager> menuManager;

    // The pause button's press (and the back key's in a game): the game status to Pause, then this popup
    // over the game, or the main menu's settings elsewhere.
    static void OpenPause();

    void BackToGame();
    void BackToMain();
    void Retry();
    // The Retry and Menu buttons: a press that would throw away a game in play asks first.
    void AskRetry();
    void AskMenu();
    // A game was in play (paused by this popup) when it opened: Retry would start it again from nothing.
    bool RetryLosesProgress() const;
    // ... and leaving it would lose it: an Adventure level or the tutorial (Classic and Timed games were
    // saved when the popup opened and come back).
    bool MenuLosesProgress() const;
    void PrivacyPolicy();
    void ReplayTutorial();
    void DisablePause();
    // On the game screen, a paused game plays on.
    static void LiftPause();
    void LoadVibrationLevel();
    static void SaveVibrationLevel(float value);

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _gameInPlay = false;
};
} // namespace Tessel::Scripts::Popups
