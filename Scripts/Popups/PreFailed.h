#pragma once
#include "Scripts/Popups/Popup.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts
{
class RewardedButtonHandler;
}

namespace Tessel::Scripts::Popups
{
// The offer to continue a lost game: a few seconds to pay coins for a fresh tray or to watch a rewarded
// video for one, else the game is lost. Restart plays the level again; the close button gives up.
class PreFailed : public Popup
{
public:
    static constexpr float kContinueDelay = 0.5f;

    engine::WeakRef<engine::Text> continuePrice;
    engine::WeakRef<engine::Text> timerText;
    engine::WeakRef<GUI::CustomButton> continueButton;
    // The video offer's button, shown only when ads are on. Its RewardedButtonHandler pauses the countdown
    // while the video plays, continues on the reward and resumes the countdown when the video ends without
    // it.
    engine::WeakRef<GUI::CustomButton> rewardButton;
    engine::WeakRef<RewardedButtonHandler> rewardedHandler;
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
    // Counts on from where PauseTimer left it, unless the offer is already over.
    void ResumeTimer();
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
