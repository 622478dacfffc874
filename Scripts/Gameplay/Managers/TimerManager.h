#pragma once
#include "Scripts/Enums/EGameState.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <string>

namespace engine
{
class GameObject;
class Text;
} // namespace engine

namespace Tessel::Scripts::Gameplay::Managers
{
// The game screen's countdown: the Timed game's clock and a level's own timer. It counts only while the
// game status is Playing, shows "mm:ss", turns red and pulses with an alert in the last five seconds, and
// reports the end once through the TimerExpired event and OnTimerExpired.
class TimerManager : public engine::Component, public ILevelCountdown
{
public:
    static constexpr float kWarningSeconds = 5.0f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.3f;

    engine::WeakRef<engine::Text> timerText;
    engine::WeakRef<engine::GameObject> timerPanel;
    engine::Color timerColor{0.612f, 0.988f, 1.0f, 1.0f};
    float remainingTime = 0;
    bool isTimerActive = false;
    bool isTimerPaused = false;
    bool isWarningActive = false;
    engine::Color originalTextColor = timerColor;
    // A start asked for during the tutorial, held until it is completed.
    bool waitingForTutorial = false;
    float initialDuration = 0;

    ~TimerManager() override;

    void InitializeTimer(int seconds) override;
    void InitializeTimer(float duration);
    void StopTimer() override;
    void PauseTimer(bool pause) override { isTimerPaused = pause; }
    int RemainingTime() const override;
    void HandleGameStateChange(Enums::EGameState state);
    void UpdateTimerDisplay();
    void StartWarningEffect();
    void StopWarningEffect();
    void OnTutorialCompleted();

    // "mm:ss" of `seconds`, negatives as 0.
    static std::string Format(float seconds);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ListenForTutorial(bool on);
    bool _stateSubscribed = false;
    bool _tutorialSubscribed = false;
};
} // namespace Tessel::Scripts::Gameplay::Managers
