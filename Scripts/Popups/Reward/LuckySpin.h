#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Settings/RewardSettingSpin.h"
#include "Scripts/Settings/SpinSettings.h"
#include "engine/routine/Routine.h"
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class RigidBody2D;
class Text;
} // namespace engine

namespace Tessel::Scripts
{
class RewardedButtonHandler;
}

namespace Tessel::Scripts::Popups::Reward
{
class RewardVisual;

// The prize wheel: one segment per reward of the spin settings on a physics body. A spin pushes it with a
// random torque that ramps up for `stoptime` seconds, then brakes it with an easing drag until it stands
// still; the segment highest on screen lights up and opens its reward popup. One free spin a calendar day,
// else a spin for coins or for a rewarded video. Once a spin has started (and its price is paid) the popup
// stays open until the prize is on screen: neither the back key nor a close can lose it.
class LuckySpin : public PopupWithCurrencyLabel
{
public:
    static constexpr std::string_view LastFreeSpinTimeKey = "LastFreeSpinTime";
    static constexpr float kSectorDegrees = 25;
    // The brake: the drag eases up to 100 times the wheel's own (at least kMinBrakeDrag, so a wheel without
    // drag still stops) over kBrakeSeconds; below kStopSpeed degrees a second the wheel stands still.
    static constexpr float kBrakeSeconds = 2.5f;
    static constexpr float kMinBrakeDrag = 20;
    static constexpr float kStopSpeed = 4;
    static constexpr float kMaxBrakeSeconds = 8;
    // How long the winner glows before its prize opens.
    static constexpr float kShowWinnerSeconds = 1.2f;

    float velocity = 8;
    float stoptime = 2;
    engine::WeakRef<engine::GameObject> spin;
    std::vector<engine::WeakRef<engine::Image>> lights;
    engine::WeakRef<GUI::CustomButton> freeSpinButton;
    engine::WeakRef<GUI::CustomButton> buySpinButton;
    engine::WeakRef<GUI::CustomButton> rewardedAdButton;
    engine::WeakRef<RewardedButtonHandler> rewardedHandler;
    engine::WeakRef<engine::Text> costToSpinText;
    std::vector<Settings::RewardSettingSpin> spinRewards;
    std::vector<engine::WeakRef<RewardVisual>> rewards;
    std::shared_ptr<Settings::SpinSettings> spinSettings;
    engine::WeakRef<engine::RigidBody2D> rb;
    bool isSpinning = false;
    int previousRotationMarker = 0;
    float minVelocityMultiplier = 0.5f;
    float maxVelocityMultiplier = 2.5f;
    float additionalRandomFactor = 0.2f;

    // True when no free spin is stored, or the stored one was on an earlier calendar day.
    static bool CanUseFreeSpinToday();
    void UpdateButtonVisibility();
    void SetButtonsVisibility(bool visible);
    void FreeSpin();
    void BuySpin();
    // A spin with no price and no date written: what a watched video pays.
    void Spin();
    void DefineRewards(const std::vector<Settings::RewardSettingSpin>& rewardList);
    float CalculateRandomVelocity();
    // The segment highest on screen; of equal heights the first.
    int GetWinReward() const;
    void CheckReward(int rewardIndex);
    // Refused while a spin runs or its prize has not opened yet.
    void Close() override;

    // The wheel's angle, 0 up to 360 degrees.
    float WheelAngle() const;
    bool spent() const { return _spent; }
    int winner() const { return _winner; }
    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The amounts stay upright however the wheel stands, so every prize reads at a glance.
    void LateUpdate() override;

private:
    engine::Routine StartSpin();
    engine::Routine SwitchLightsAlpha();
    void CheckPlaySound();
    bool Begin();

    bool _built = false;
    bool _spent = false;
    bool _prizeOpened = false;
    int _winner = -1;
    float _baseDrag = 0;
};
} // namespace Tessel::Scripts::Popups::Reward
