/*
 * Runs one countdown that ticks in Update, redraws its text on each tick and, once no whole second
 * is left, raises the expiry events and shuts itself down. InitializeTimer starts it; in tutorial
 * mode it only stores the duration and waits, and OnTutorialCompleted then starts it for real. The
 * game state listener lives while the component is enabled, whereas the tutorial listener outlasts
 * disabling. The warning effect rests on isWarningActive and originalTextColor, so the normal
 * colour has to be saved before the text turns red.
 */
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using Enums::EGameEvent;
using Enums::EGameState;
using System::Callback;
using System::EventManager;

TimerManager::~TimerManager() = default;

void TimerManager::OnEnable()
{
    if (!_stateSubscribed)
    {
        EventManager::OnGameStateChanged.Add(
            Callback<EGameState>(this, &TimerManager::HandleGameStateChange));
        _stateSubscribed = true;
    }
}

void TimerManager::OnDisable()
{
    if (_stateSubscribed)
    {
        EventManager::OnGameStateChanged.Remove(
            Callback<EGameState>(this, &TimerManager::HandleGameStateChange));
        _stateSubscribed = false;
    }
}

void TimerManager::Start()
{
    // A countdown that is already running may have turned the text red; reading the colour then
    // would make red the one to restore.
    if (engine::Text* text = timerText.Get(); text && !isTimerActive) originalTextColor = text->color();
}

void TimerManager::OnDestroy()
{
    // The warning pulse loops without end, so it is killed here before its transform goes away.
    if (engine::Text* text = timerText.Get()) engine::TweenManager::Kill(text->transform());
    ListenForTutorial(false);
}

void TimerManager::ListenForTutorial(bool on)
{
    // Asking twice for the same state changes nothing, so callers need not know whether the
    // listener is in place.
    auto& completed = EventManager::GetEvent<>(EGameEvent::TutorialCompleted);
    if (on && !_tutorialSubscribed)
        completed.Subscribe(Callback<>(this, &TimerManager::OnTutorialCompleted));
    else if (!on && _tutorialSubscribed)
        completed.Unsubscribe(Callback<>(this, &TimerManager::OnTutorialCompleted));
    _tutorialSubscribed = on;
}

void TimerManager::InitializeTimer(int seconds)
{
    // The cast selects the float overload; without it this method would call itself.
    InitializeTimer(static_cast<float>(seconds));
}

void TimerManager::InitializeTimer(float duration)
{
    const System::GameManager* manager = System::GameManager::instance();
    initialDuration = duration;
    if (manager && manager->IsTutorialMode())
    {
        // Heard also while this component is disabled: a stopped countdown must still start afterwards.
        waitingForTutorial = true;
        ListenForTutorial(true);
        if (engine::GameObject* panel = timerPanel.Get()) panel->SetActive(false);
        return;
    }
    waitingForTutorial = false;
    ListenForTutorial(false);
    remainingTime = duration;
    isTimerActive = true;
    isTimerPaused = false;
    SetEnabled(true);
    if (engine::GameObject* panel = timerPanel.Get()) panel->SetActive(true);
    if (engine::Text* text = timerText.Get())
    {
        // Comes before the two colour lines because it puts back the colour saved by the previous
        // run, which they then replace.
        if (isWarningActive) StopWarningEffect();
        text->SetColor(timerColor);
        originalTextColor = timerColor;
    }
    // Needs isTimerActive set first, as the warning depends on it: a start with 4 seconds warns
    // from its first display.
    UpdateTimerDisplay();
}

void TimerManager::Update()
{
    if (!isTimerActive || isTimerPaused || EventManager::GameStatus() != EGameState::Playing) return;
    remainingTime -= engine::Time::deltaTime();
    UpdateTimerDisplay();
    // Whole seconds decide, so the end comes when the text reads 00:00: 0.9 seconds left floors to
    // 0 and expires.
    if (RemainingTime() > 0) return;
    isTimerActive = false;
    EventManager::GetEvent<>(EGameEvent::TimerExpired).Invoke();
    OnTimerExpired.Invoke();
    StopTimer();
}

int TimerManager::RemainingTime() const
{
    return static_cast<int>(std::floor(remainingTime));
}

std::string TimerManager::Format(float seconds)
{
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    char buffer[16];
    // 75.8 seconds become 75 and print as "01:15"; there is no hours field, so 3600 prints as
    // "60:00".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", whole / 60, whole % 60);
    return buffer;
}

void TimerManager::UpdateTimerDisplay()
{
    engine::Text* text = timerText.Get();
    if (!text) return;
    const float t = remainingTime > 0 ? remainingTime : 0;
    text->SetText(Format(t));
    // Testing isWarningActive makes each branch act on the crossing only, so the alert does not
    // sound again every frame.
    if (t <= kWarningSeconds && !isWarningActive && isTimerActive)
        StartWarningEffect();
    else if (t > kWarningSeconds && isWarningActive)
        StopWarningEffect();
}

void TimerManager::StartWarningEffect()
{
    engine::Text* text = timerText.Get();
    if (!text) return;
    if (Audio::SoundBase* sound = Audio::SoundBase::instance()) sound->PlaySound(sound->alert.Get());
    isWarningActive = true;
    originalTextColor = text->color();
    engine::Transform* scaled = text->transform();
    // A tween still running on this transform would compete with the new pulse, which takes 0.3
    // seconds up to 1.2 and 0.3 back.
    engine::TweenManager::Kill(scaled);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(scaled, kPulseScale, kPulseSeconds))
        .Append(engine::Tween::Scale(scaled, 1.0f, kPulseSeconds))
        .SetLoops(-1);
    text->SetColor(engine::Color{1, 0, 0, 1});
}

void TimerManager::StopWarningEffect()
{
    engine::Text* text = timerText.Get();
    if (!text) return;
    isWarningActive = false;
    engine::TweenManager::Kill(text->transform());
    // A killed pulse can leave the scale anywhere between 1 and 1.2, so it is reset by hand.
    text->transform()->SetLocalScale({1, 1, 1});
    text->SetColor(originalTextColor);
}

void TimerManager::StopTimer()
{
    isTimerActive = false;
    SetEnabled(false);
    StopWarningEffect();
    if (engine::GameObject* panel = timerPanel.Get()) panel->SetActive(false);
}

void TimerManager::HandleGameStateChange(EGameState state)
{
    // Other states leave the flag as it was; Update stops counting in them through its own check
    // for Playing.
    if (state == EGameState::Paused || state == EGameState::Playing)
        isTimerPaused = state == EGameState::Paused;
}

void TimerManager::OnTutorialCompleted()
{
    if (!waitingForTutorial) return;
    waitingForTutorial = false;
    ListenForTutorial(false);
    // Tutorial mode must be off by now, or this would go back to waiting;
    // TutorialManager::EndTutorial clears it before raising the event.
    InitializeTimer(initialDuration);
}

void TimerManager::DumpState(nlohmann::json& state) const
{
    // Waiting is tested first because a held start leaves isTimerActive untouched.
    const char* status = waitingForTutorial ? "waitingForTutorial"
                         : !isTimerActive   ? "stopped"
                         : isTimerPaused    ? "paused"
                                            : "running";
    state["countdown"] = {{"remainingSeconds", RemainingTime() > 0 ? RemainingTime() : 0},
                          {"text", Format(remainingTime)},
                          {"status", status},
                          {"warning", isWarningActive},
                          {"duration", initialDuration}};
}
} // namespace Tessel::Scripts::Gameplay::Managers
