/*
 * Turns a pointer click into one guarded press. OnPointerClick checks the shared block flag, the
 * cooldown and the button's own state, then Pressed runs the own list, and the feedback, the
 * cooldown and the base list follow. Separately, LateUpdate moves _pressDepth towards 0 or 1 and
 * ApplyPressDepth turns it into scale and position, measured from the pose captured as the press
 * began.
 */
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::GUI
{
namespace
{
// One flag shared by all buttons. As local statics, the flag and its reset hook are set up on the
// first call.
bool& BlockFlag()
{
    static bool block = false;
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("button input block", [] { block = false; });
    return block;
}

engine::Routine Cooldown(CustomButton* button, float seconds)
{
    // Real time: a paused game (time scale 0) must not leave its popup's buttons dead.
    co_await engine::WaitForSecondsRealtime{seconds};
    button->isClicked = false;
}
} // namespace

void CustomButton::BlockInput(bool block)
{
    BlockFlag() = block;
}

bool CustomButton::blockInput()
{
    return BlockFlag();
}

void CustomButton::OnEnable()
{
    animationMachine.Reset(GetComponent<engine::Animator>());
    if (overrideAnimationMachine && animationMachine)
        animationMachine->SetController(overrideAnimationMachine);
    // A button hidden during its cooldown is fresh when it shows again.
    isClicked = false;
    _cooldownEnds = 0;
}

void CustomButton::OnDisable()
{
    engine::Button::OnDisable();
    // Its cooldown routine ends with the object; a hidden button is shown (and dumped) as idle.
    isClicked = false;
    _cooldownEnds = 0;
    if (_pressDepth > 0)
    {
        _pressDepth = 0;
        // At depth 0 this writes the captured rest pose back, so a button hidden while held does
        // not come back shrunken.
        ApplyPressDepth();
    }
}

void CustomButton::OnPointerClick(engine::PointerEventData& eventData)
{
    if (eventData.button != 0) return;
    if (BlockFlag() || isClicked) return;
    // A disabled button gives no feedback at all: a sound would promise something that does not happen.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Pressed();
    isClicked = true;
    PlayClickSound();
    System::HapticFeedback::TriggerHapticFeedback(System::HapticFeedback::HapticForce::Light);
    // The own list may have hidden the button. No routine is started then, and isClicked stays set
    // until OnEnable clears it.
    if (gameObject()->activeInHierarchy())
    {
        _cooldownEnds = engine::Time::unscaledTime() + kCooldownTime;
        StartCoroutine(Cooldown(this, kCooldownTime));
    }
    engine::Button::OnPointerClick(eventData);
}

void CustomButton::Click()
{
    // The press goes through the same test of the button number, so it relies on a default event
    // carrying button 0.
    engine::PointerEventData data;
    OnPointerClick(data);
}

void CustomButton::Pressed()
{
    if (BlockFlag() || !IsInteractable()) return;
    onClick.Invoke();
}

void CustomButton::PlayClickSound() const
{
    Audio::SoundBase* player = Audio::SoundBase::instance();
    if (!player) return;
    engine::AudioClip* clip = overrideClickSound.Get();
    player->PlaySound(clip ? clip : player->click.Get());
}

bool CustomButton::IsAnimationPlaying() const
{
    const engine::Animator* machine = animationMachine.Get();
    if (!machine || machine->layerCount() == 0) return false;
    const engine::AnimatorStateInfo info = machine->GetCurrentAnimatorStateInfo(0);
    // A looping state counts as playing for as long as it is current; any other does until its
    // normalized time reaches 1.
    return info.loop || info.normalizedTime < 1;
}

float CustomButton::CooldownRemaining() const
{
    if (!isClicked) return 0;
    // Clamped, since the routine may clear isClicked a little after the deadline has passed.
    return static_cast<float>(std::max(0.0, _cooldownEnds - engine::Time::unscaledTime()));
}

void CustomButton::LateUpdate()
{
    engine::Button::LateUpdate();
    const bool held = _pressed && IsInteractable();
    const float target = held ? 1.0f : 0.0f;
    // Exact comparison works because the clamps below end on exactly 0 or 1.
    if (_pressDepth == target) return;
    // The rest pose is taken only when leaving depth 0. Taken halfway, it would record a sunken
    // pose as the rest, and the button would shrink with every press.
    if (_pressDepth == 0)
    {
        _restScale = transform()->localScale();
        _restPosition = transform()->localPosition();
    }
    // A frame of 0.016 s gives a step of 0.2, so the full travel takes five such frames.
    const float step = engine::Time::unscaledDeltaTime() / kPressSeconds;
    _pressDepth = held ? std::min(1.0f, _pressDepth + step) : std::max(0.0f, _pressDepth - step);
    ApplyPressDepth();
}

void CustomButton::ApplyPressDepth()
{
    // Depth 0 gives 1, depth 0.5 gives 0.97 and depth 1 gives kPressedScale.
    const float factor = 1.0f - (1.0f - kPressedScale) * _pressDepth;
    transform()->SetLocalScale(_restScale * factor);
    // Sink towards the centre, wherever the pivot is; a layout group owns its children's positions, so those
    // sink about their pivot.
    engine::Vector3 offset{0, 0, 0};
    const engine::Transform* parent = transform()->parent();
    const bool laidOut = parent && parent->gameObject()->GetComponent<engine::LayoutGroup>();
    if (auto* rect = engine::RectTransform::Of(this); rect && !laidOut)
    {
        // Moves the pivot by what the centre would lose: with pivot (0, 0), size 200 x 100, rest
        // scale 1 and full depth, the shift is (6, 3). A centred pivot gives no shift.
        const engine::Vector2 shift = (engine::Vector2(0.5f, 0.5f) - rect->pivot()) * rect->size() *
                                      engine::Vector2(_restScale) * (1.0f - factor);
        offset = {shift.x, shift.y, 0};
    }
    if (!laidOut) transform()->SetLocalPosition(_restPosition + offset);
}

void CustomButton::DumpState(nlohmann::json& state) const
{
    engine::Button::DumpState(state);
    state["isClicked"] = isClicked;
    state["cooldownRemaining"] = CooldownRemaining();
    state["pressed"] = _pressDepth > 0;
    state["blockInput"] = BlockFlag();
}
} // namespace Tessel::Scripts::GUI
