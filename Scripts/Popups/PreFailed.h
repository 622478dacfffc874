#pragma once
#include "Scripts/Popups/Popup.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The offer to continue a lost game: a few seconds to pay coins for a fresh tray (or, once rewarded videos
// exist, to watch one), else the game is lost. Restart plays the level again; the close button gives up.
class PreFailed : public Popup
{
public:
    static constexpr float kContinueDelay = 0.5f;

    engine::WeakRef<engine::Text> continuePrice;
    engine::WeakRef<engine::Text> timerText;
    engine::WeakRef<GUI::CustomButton> continueButton;
    // The video offer's button: hidden until rewarded videos exist. A RewardedButtonHandler attaches here
    // and connects its started and rewarded lists to PauseTimer and OnContinue.
    engine::WeakRef<GUI::CustomButton> rewardButton;
    engine::WeakRef<GUI::CustomButton> restartButton;
    engine::WeakRef<engine::GameObject> timeLeftText;
    int timer = 0;
    int price = 0;
    bool hasContinued = false;

    // Continue for coins.
    void Continue();
    // Continue without charging, half a second later.
    void OnContinue();
    void ContinueGame();
    void Restart();
    // Gives the offer up: the game is lost.
    void GiveUp();
    void PauseTimer();
    void InitializeTimer();
    void UpdateTimer();
    void SaveTimerState() {}
    bool counting() const { return _counting; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    engine::Routine Countdown(int generation);
    void StopOffer();
    void ShowTimer();

    bool _counting = false;
    int _generation = 0;
};
} // namespace Tessel::Scripts::Popups
