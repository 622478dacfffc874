/*
 * Runs the settings popup both on the main menu and as the pause of a game. OpenPause sets the
 * status to Pause and shows the popup; OnEnable then notes whether a game was in play, has the
 * level saved and loads the vibration strength. The buttons wired in Awake lead out again: closing
 * plays on, while Retry and Menu first ask for confirmation if progress would be lost. The game's
 * status lives in EventManager, so what happens here depends on its value at that moment.
 */
#include "Scripts/Popups/Settings.h"
#include "Scripts/Enums/EGameMode.h"
#include "Scripts/Enums/EScreenStates.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/Popups/GDPR.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
using Enums::EGameState;
using Enums::EScreenStates;
using System::EventManager;

namespace
{
EScreenStates CurrentScreen()
{
    // Without a state manager the screen counts as the main menu, so nothing is paused, saved or
    // resumed.
    const auto* states = Gameplay::Managers::StateManager::instance();
    return states ? states->CurrentState() : EScreenStates::MainMenu;
}
} // namespace

void Settings::OpenPause()
{
    MenuManager* menu = MenuManager::instance();
    if (!menu) return;
    if (CurrentScreen() == EScreenStates::MainMenu)
    {
        menu->ShowPopup<Settings>();
        return;
    }
    // Only a game in play pauses: a lost or won game keeps its status (and is never saved from here).
    if (EventManager::GameStatus() == EGameState::Playing) EventManager::SetGameStatus(EGameState::Pause);
    // The status must change before the popup is shown, since OnEnable reads it to tell whether a
    // game was in play.
    menu->ShowPopup(std::string_view(kGameTemplate));
}

void Settings::Awake()
{
    PopupWithCurrencyLabel::Awake();
    // The close button plays on instead of only closing.
    if (GUI::CustomButton* close = closeButton.Get())
    {
        // Clearing has to follow the base class's Awake, or a close listener added there would
        // remain beside this one.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { BackToGame(); });
    }
    if (GUI::CustomButton* b = back.Get()) b->onClick.AddListener([this] { AskMenu(); });
    if (GUI::CustomButton* b = retryButton.Get()) b->onClick.AddListener([this] { AskRetry(); });
    if (GUI::CustomButton* b = privacyButton.Get()) b->onClick.AddListener([this] { PrivacyPolicy(); });
    if (GUI::CustomButton* b = tutorialButton.Get()) b->onClick.AddListener([this] { ReplayTutorial(); });
}

void Settings::OnEnable()
{
    const EGameState status = EventManager::GameStatus();
    // Decided once, at opening, and used by both questions about lost progress. A game already won
    // or lost gives false, so Retry then starts again without asking.
    _gameInPlay = CurrentScreen() == EScreenStates::Game &&
                  (status == EGameState::Pause || status == EGameState::Paused);
    if (CurrentScreen() == EScreenStates::Game)
        if (auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>()) level->SaveIfInPlay();
    LoadVibrationLevel();
    if (engine::Slider* slider = vibrationSlider.Get())
        slider->onValueChanged.AddListener([](float v) { SaveVibrationLevel(v); }, this);
    if (!menuManager) menuManager.Reset(MenuManager::instance());
}

void Settings::OnDisable()
{
    // The listener was added with this object as its key; removing it here keeps a reopened popup
    // from saving each change twice.
    if (engine::Slider* slider = vibrationSlider.Get()) slider->onValueChanged.RemoveAll(this);
    PopupWithCurrencyLabel::OnDisable();
}

// Sets the slider without notifying, so loading does not count as a change by the player. With no
// stored value, full strength (1) is shown and saved at once, even if there is no slider.
void Settings::LoadVibrationLevel()
{
    engine::Slider* slider = vibrationSlider.Get();
    if (engine::PlayerPrefs::HasKey(VibrationPrefKey))
    {
        if (slider) slider->SetValueWithoutNotify(engine::PlayerPrefs::GetFloat(VibrationPrefKey));
        return;
    }
    if (slider) slider->SetValueWithoutNotify(1);
    SaveVibrationLevel(1);
}

void Settings::SaveVibrationLevel(float value)
{
    engine::PlayerPrefs::SetFloat(VibrationPrefKey, value);
    engine::PlayerPrefs::Save();
}

void Settings::DisablePause()
{
    LiftPause();
}

// Static, so that the privacy notice's callback can still call it after this popup has gone.
void Settings::LiftPause()
{
    // Only the pause this popup stands for is lifted: a game that ended meanwhile stays ended.
    if (CurrentScreen() != EScreenStates::Game) return;
    const EGameState status = EventManager::GameStatus();
    if (status == EGameState::Pause || status == EGameState::Paused)
        EventManager::SetGameStatus(EGameState::Playing);
}

void Settings::BackToGame()
{
    if (IsClosing()) return;
    DisablePause();
    Close();
}

// Does not call Close itself: the restart closes the open popups.
void Settings::Retry()
{
    if (IsClosing()) return;
    result = Enums::EPopupResult::Restart;
    if (System::GameManager* manager = System::GameManager::instance()) manager->RestartLevel();
    if (MenuManager* menu = menuManager.Get()) menu->FadeOut();
}

bool Settings::RetryLosesProgress() const
{
    return _gameInPlay;
}

// In a Classic game in play this is false while RetryLosesProgress is true: leaving keeps the
// saved game, restarting discards it. Without a game manager the answer is also false.
bool Settings::MenuLosesProgress() const
{
    if (!_gameInPlay) return false;
    const System::GameManager* manager = System::GameManager::instance();
    return manager && (manager->IsTutorialMode() || manager->GetGameMode() == Enums::EGameMode::Adventure);
}

void Settings::AskRetry()
{
    if (IsClosing()) return;
    if (!RetryLosesProgress())
    {
        Retry();
        return;
    }
    // The answer comes later, when this popup may no longer exist, so the callback holds a weak
    // reference. A no changes nothing and leaves the popup open.
    engine::WeakRef<Settings> self(this);
    Confirmation::Ask("CONFIRM_RESTART", "Start again? This game will be lost.",
                      [self](bool yes)
                      {
                          if (Settings* s = self.Get(); s && yes) s->Retry();
                      });
}

void Settings::AskMenu()
{
    if (IsClosing()) return;
    if (!MenuLosesProgress())
    {
        BackToMain();
        return;
    }
    engine::WeakRef<Settings> self(this);
    Confirmation::Ask("CONFIRM_LEAVE", "Leave this level? Its progress will be lost.",
                      [self](bool yes)
                      {
                          if (Settings* s = self.Get(); s && yes) s->BackToMain();
                      });
}

void Settings::BackToMain()
{
    // Checked again here although AskMenu did so, because the popup may have begun closing while
    // the question was open.
    if (IsClosing()) return;
    StopInteration();
    Close();
    if (System::GameManager* manager = System::GameManager::instance()) manager->MainMenu();
}

void Settings::PrivacyPolicy()
{
    if (IsClosing()) return;
    StopInteration();
    // The game stays paused under the notice (a countdown must not run behind it) and plays on once the
    // notice is closed.
    if (MenuManager* menu = menuManager.Get())
        menu->ShowPopup<GDPR>({}, [](Enums::EPopupResult) { LiftPause(); });
    else
        DisablePause();
    // The notice is requested before this popup closes, and the pause is lifted by the notice's
    // own callback.
    Close();
}

void Settings::ReplayTutorial()
{
    if (IsClosing()) return;
    StopInteration();
    Close();
    if (System::GameManager* manager = System::GameManager::instance()) manager->ReplayTutorial();
}

void Settings::DumpState(nlohmann::json& state) const
{
    PopupWithCurrencyLabel::DumpState(state);
    // The key is left out when the popup has no slider.
    if (const engine::Slider* slider = vibrationSlider.Get()) state["vibration"] = slider->value();
}
} // namespace Tessel::Scripts::Popups
