#pragma once
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Signal.h"
#include <memory>

namespace engine
{
class Animator;
class AnimatorController;
class AudioClip;
} // namespace engine

namespace Tessel::Scripts::GUI
{
// The button of every screen: a press plays the click sound, gives a light vibration and then ignores every
// press for half a second, so a double tap never opens a screen twice. A disabled button stays silent. While
// the pointer holds it the button sinks a little, on top of the engine's pressed tint.
class CustomButton : public engine::Button
{
public:
    static constexpr float kCooldownTime = 0.5f;
    // How far a held button sinks, and how fast it moves there and back.
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressSeconds = 0.08f;

    engine::WeakRef<engine::AudioClip> overrideClickSound;
    std::shared_ptr<const engine::AnimatorController> overrideAnimationMachine;
    bool isClicked = false;
    // The button's own click list, run by Pressed(). It hides the base list on purpose: code that adds to a
    // CustomButton's onClick gets the guarded list; the base list still runs through the base press.
    engine::Signal<> onClick;
    engine::WeakRef<engine::Animator> animationMachine;

    float cooldownTime() const { return kCooldownTime; }

    // The press: ignored while input is blocked, during the cooldown and while not interactable; otherwise
    // the own list, the sound, the vibration, the cooldown, then the base list.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The same press from code (the back key, automation), with the same guards.
    void Click();
    // Runs the own list unless input is blocked or the button is not interactable.
    void Pressed();
    // Whether the first layer of the button's state machine is still playing a state.
    bool IsAnimationPlaying() const;

    static void BlockInput(bool block);
    static bool blockInput();

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PlayClickSound() const;
    void ApplyPressDepth();
    // Seconds left of the cooldown, 0 when idle.
    float CooldownRemaining() const;

    double _cooldownEnds = 0; // unscaled time
    float _pressDepth = 0;    // 0 up, 1 fully sunk
    engine::Vector3 _restScale{1, 1, 1};
    engine::Vector3 _restPosition{0, 0, 0};
};
} // namespace Tessel::Scripts::GUI
