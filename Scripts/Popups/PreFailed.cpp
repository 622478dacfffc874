/*
 * Runs the timed offer to continue a lost game. Awake wires the buttons and the video handler and
 * starts a coroutine that calls UpdateTimer once a second. A coin payment or a finished video
 * leads to OnContinue, which waits and then lets ContinueGame set the result and close; running
 * out of time, giving up and restarting end the offer too. Each of these goes through StopOffer,
 * and _counting with _generation decides which countdown coroutine may still tick.
 */
#include "Scripts/Popups/PreFailed.h"
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/DelayedCall.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenManager.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
using Enums::EGameState;
using System::EventManager;

namespace
{
const Settings::GameSettings& Settings()
{
    // Default settings stand in when there is no manager or it has no settings; being static, they
    // keep the returned reference valid.
    static const Settings::GameSettings defaults;
    const System::GameManager* manager = System::GameManager::instance();
    return manager && manager->GameSettings ? *manager->GameSettings : defaults;
}

void SetInteractable(const engine::WeakRef<GUI::CustomButton>& button, bool on)
{
    if (GUI::CustomButton* b = button.Get()) b->SetInteractable(on);
}
} // namespace

void PreFailed::Awake()
{
    // Hooked up before Popup::Awake so that GiveUp stands ahead of any listener the base adds to
    // this button; once the popup is closing, GiveUp returns without setting the result.
    if (GUI::CustomButton* giveUp = closeButton.Get()) giveUp->onClick.AddListener([this] { GiveUp(); });
    Popup::Awake();
    price = Settings().continuePrice;
    if (engine::Text* text = continuePrice.Get()) text->SetText(std::to_string(price));
    if (GUI::CustomButton* button = continueButton.Get()) button->onClick.AddListener([this] { Continue(); });
    if (GUI::CustomButton* button = restartButton.Get()) button->onClick.AddListener([this] { Restart(); });
    InitializeTimer();
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->warningTime.Get());
    _counting = true;
    StartCoroutine(Countdown(++_generation));
    // The video offer's row goes with ads off, so the buttons below close up.
    if (RewardedButtonHandler* handler = rewardedHandler.Get())
    {
        handler->gameObject()->SetActive(Settings().enableAds);
        handler->onRewardedShow.AddListener([this] { PauseTimer(); }, this);
        handler->onRewardedAdComplete.AddListener([this] { OnContinue(); }, this);
        handler->onRewardedCancel.AddListener([this] { ResumeTimer(); }, this);
    }
    else if (GUI::CustomButton* video = rewardButton.Get())
        video->gameObject()->SetActive(false);
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    const bool timed = level && level->GetCurrentLevel() && level->GetCurrentLevel()->enableTimer;
    if (engine::GameObject* line = timeLeftText.Get()) line->SetActive(timed);
}

engine::Routine PreFailed::Countdown(int generation)
{
    while (true)
    {
        co_await engine::WaitForSeconds{1.0f};
        // A pause can end and a new countdown start while this one still waits. Started as
        // generation 1, it wakes after a pause (2) and a resume (3), sees 1 against 3 and ends, so
        // two loops never count the same seconds.
        if (!_counting || generation != _generation) co_return;
        UpdateTimer();
    }
}

void PreFailed::InitializeTimer()
{
    timer = Settings().failedTimerStart;
    ShowTimer();
}

void PreFailed::ShowTimer()
{
    if (engine::Text* text = timerText.Get()) text->SetText(std::to_string(std::max(timer, 0)));
}

void PreFailed::UpdateTimer()
{
    const MenuManager* menu = MenuManager::instance();
    // Covered by another popup, the offer starts over: the player never loses it unseen.
    if (!menu || menu->GetLastPopup() == this)
    {
        // With a start of 3, the third tick in a row on top of the stack brings the timer to 0 and
        // loses the offer.
        --timer;
        SaveTimerState();
    }
    else
        timer = Settings().failedTimerStart;
    ShowTimer();
    if (timer > 0) return;
    StopOffer();
    EventManager::SetGameStatus(EGameState::Failed);
    Close();
}

void PreFailed::StopOffer()
{
    SetInteractable(continueButton, false);
    SetInteractable(rewardButton, false);
    // Set however the offer ends, by time, giving up or restart as well, so it means the offer is
    // over, not that the player continued.
    hasContinued = true;
    _counting = false;
    ++_generation;
}

void PreFailed::PauseTimer()
{
    _counting = false;
    // Makes the waiting coroutine stale even if ResumeTimer sets _counting again before it wakes.
    ++_generation;
}

void PreFailed::ResumeTimer()
{
    // The _counting test keeps a second resume from starting another countdown.
    if (_counting || hasContinued || IsClosing() || timer <= 0) return;
    _counting = true;
    StartCoroutine(Countdown(++_generation));
}

void PreFailed::Continue()
{
    if (timer <= 0 || hasContinued || IsClosing()) return;
    Data::ResourceObject* coins = Data::ResourceManager::Find(System::PrefKeys::Coins);
    // Not enough coins: the resource says so and the offer stays open, still counting.
    if (!coins || !coins->IsEnough(price) || !coins->Consume(price)) return;
    StopOffer();
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->coinsSpend.Get());
    StopInteration();
    OnContinue();
}

void PreFailed::OnContinue()
{
    // Does not test hasContinued, because the paid path has already set it through StopOffer
    // before coming here.
    if (IsClosing()) return;
    // From here the continue is decided: neither button may charge during the wait.
    StopOffer();
    StopInteration();
    engine::TweenManager::Kill(transform());
    if (engine::Transform* t = content.Get()) engine::TweenManager::Kill(t);
    // The popup may be destroyed during the wait, so the callback holds it weakly and does nothing
    // if it is gone.
    const engine::WeakRef<PreFailed> self(this);
    engine::DelayedCall::Run(
        kContinueDelay,
        [self]
        {
            if (PreFailed* popup = self.Get()) popup->ContinueGame();
        },
        this, true);
}

void PreFailed::ContinueGame()
{
    // Something else may have closed the popup during the half second.
    if (IsClosing()) return;
    // Set before Close, which leads to the opener hearing the result.
    result = Enums::EPopupResult::Continue;
    EventManager::SetGameStatus(EGameState::Playing);
    Close();
}

void PreFailed::Restart()
{
    if (IsClosing()) return;
    StopOffer();
    result = Enums::EPopupResult::Restart;
    // The manager takes over the restart; the popup closes itself only when there is none.
    if (auto* manager = System::GameManager::instance())
        manager->RestartLevel();
    else
        Close();
}

// Sets the result and the game state but does not call Close itself.
void PreFailed::GiveUp()
{
    if (IsClosing() || hasContinued) return; // a continue is under way, or the offer is over
    StopOffer();
    result = Enums::EPopupResult::No;
    EventManager::SetGameStatus(EGameState::Failed);
}

void PreFailed::DumpState(nlohmann::json& state) const
{
    Popup::DumpState(state);
    state["timer"] = timer;
    state["price"] = price;
    state["hasContinued"] = hasContinued;
    state["counting"] = _counting;
    const GUI::CustomButton* video = rewardButton.Get();
    // Also false when a parent of the button is switched off, not just the button.
    state["videoOffered"] = video && video->gameObject()->activeInHierarchy();
}
} // namespace Tessel::Scripts::Popups
