/*
 * Runs one popup from its first appearance to its destruction. InitDelayedShow or Show opens it,
 * an animator state or, failing that, a scale tween plays, and AfterShowAnimation settles it as
 * shown or covered; Close plays the way out and AfterHideAnimation ends it in FinishClose.
 * `_phase` decides which of these steps may still run, since several routes can report the same
 * ending. `_covered` records whether another popup lies on top, and the canvas group carries both
 * visibility and input. MenuManager is told before the static events fire.
 */
#include "Scripts/Popups/Popup.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Transform.h"
#include "engine/routine/DelayedCall.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
namespace
{
constexpr float kShownScaleFrom = 0.86f;
constexpr float kHiddenScale = 0.92f;

struct Events
{
    Popup::PopupEvents opened, closing, closed;
};

// The events are shared by all popups and made on first use, when the reset is registered too,
// once. The reset clears the listeners but keeps the event objects, so references handed out by
// the three accessors below stay valid.
Events& AllEvents()
{
    static Events events;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register("popup events",
                                                                                  []
                                                                                  {
                                                                                      events.opened.Clear();
                                                                                      events.closing.Clear();
                                                                                      events.closed.Clear();
                                                                                  });
    return events;
}
} // namespace

Popup::PopupEvents& Popup::OnOpenPopup()
{
    return AllEvents().opened;
}

Popup::PopupEvents& Popup::OnBeforeCloseAction()
{
    return AllEvents().closing;
}

Popup::PopupEvents& Popup::OnClosePopup()
{
    return AllEvents().closed;
}

void Popup::Awake()
{
    // References set beforehand win; otherwise the popup's own object is searched. A missing
    // canvas group is added, because fading and blocking input both depend on it, while a missing
    // animator just means the tweens are used.
    if (!animationMachine) animationMachine.Reset(GetComponent<engine::Animator>());
    if (!uiGroup) uiGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (!uiGroup) uiGroup.Reset(gameObject()->AddComponent<engine::CanvasGroup>());
    if (GUI::CustomButton* button = closeButton.Get())
    {
        // The listener holds a weak reference, so a click that comes after the popup is gone does
        // nothing.
        const engine::WeakRef<Popup> self(this);
        button->onClick.AddListener(
            [self]
            {
                if (Popup* popup = self.Get()) popup->Close();
            });
    }
}

void Popup::OnDisable()
{
    // Killing the scale tween runs its OnKill handler, so a popup disabled halfway through still
    // finishes its show or hide. The delayed calls stopped here are those owned by this popup; the
    // destruction scheduled in FinishClose has no owner and goes on.
    engine::TweenManager::Kill(AnimatedTransform());
    if (engine::CanvasGroup* group = uiGroup.Get()) engine::TweenManager::Kill(group);
    engine::DelayedCall::Kill(this);
}

engine::Transform* Popup::AnimatedTransform() const
{
    engine::Transform* t = content.Get();
    return t ? t : transform();
}

void Popup::SetGroup(float alpha, bool interactable, bool blocksRaycasts)
{
    engine::CanvasGroup* group = uiGroup.Get();
    if (!group) return;
    // A fade still running would overwrite the alpha set here on its next step, so it is stopped
    // first.
    engine::TweenManager::Kill(group);
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocksRaycasts);
}

void Popup::InitDelayedShow(ShowAction onShow, CloseAction onClose)
{
    // The actions are parked in members until the delay is over; DelayedShow moves them on to
    // Show.
    _pendingOnShow = std::move(onShow);
    _pendingOnClose = std::move(onClose);
    if (appearanceDelay > MINIMUM_DELAY)
    {
        // Transparent but still a wall: a tap during the delay must not reach the board.
        SetGroup(0, false, true);
        // The lambda holds a bare `this`, so the popup is also named as the call's owner:
        // OnDisable and Close can then cancel it.
        _delayedShowId = engine::DelayedCall::Run(
            appearanceDelay, [this] { DelayedShow(); }, this);
        return;
    }
    DelayedShow();
}

void Popup::DelayedShow()
{
    _delayedShowId = 0;
    Show(std::move(_pendingOnShow), std::move(_pendingOnClose));
}

void Popup::Show(ShowAction onShow, CloseAction onClose)
{
    if (IsClosing()) return;
    // An empty action leaves the one already set in place.
    if (onShow) OnShowAction = std::move(onShow);
    if (onClose) OnCloseAction = std::move(onClose);
    _showCalled = true;
    // The event comes before `_covered` is read, so if a listener opens another popup and this one
    // gets hidden, it stays hidden.
    OnOpenPopup().Invoke(this);
    // Covered before it appeared: it stays out of sight until the popup above it closes.
    if (_covered)
        SetGroup(0, false, false);
    else
        SetGroup(1, true, true);
    PlayShowAnimation();
}

// Uncovers the popup after the one above it has closed. If it is still opening, only the flag and
// the group change, and the running animation settles the phase as Shown at its end.
void Popup::Show()
{
    if (IsClosing()) return;
    _covered = false;
    SetGroup(1, true, true);
    if (_phase == Phase::Covered) _phase = Phase::Shown;
}

// Returns false without an animator or without that state on layer 0, which tells the caller to
// animate with tweens. On success the name is remembered for LateUpdate to watch.
bool Popup::PlayState(std::string_view state)
{
    engine::Animator* animator = animationMachine.Get();
    if (!animator || !animator->HasState(0, state)) return false;
    animator->Play(state);
    _animState = state;
    return true;
}

void Popup::LateUpdate()
{
    if (_animState.empty()) return;
    const engine::Animator* animator = animationMachine.Get();
    // The phase and the state must belong together. If the popup is closed during "popup_show" and
    // has no "popup_hide", the old name is dropped here and the hide tween ends the closing.
    const bool opening = _phase == Phase::Opening && _animState == "popup_show";
    const bool closing = _phase == Phase::Closing && _animState == "popup_hide";
    if (!opening && !closing)
    {
        _animState.clear();
        return;
    }
    if (animator && animator->isActiveAndEnabled())
    {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // A normalizedTime of 0.6 means the state is still playing, so wait; from 1 on it has
        // played through once.
        if (info.IsName(_animState) && info.normalizedTime < 1) return;
    }
    // The state ran out (or left) without calling back: finish here, so the popup never hangs half shown or
    // half closed.
    _animState.clear();
    if (opening)
        AfterShowAnimation();
    else
        AfterHideAnimation();
}

void Popup::PlayShowAnimation()
{
    if (PlayState("popup_show")) return;
    // No state machine: the popup grows in by itself, so it still appears and still reports being shown.
    ShowAnimationSound();
    engine::Transform* t = AnimatedTransform();
    t->SetLocalScale({kShownScaleFrom, kShownScaleFrom, 1});
    const engine::WeakRef<Popup> self(this);
    engine::Tween::Scale(t, 1.0f, kShowSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnKill(
            [self, t]
            {
                Popup* popup = self.Get();
                if (!popup) return;
                t->SetLocalScale({1, 1, 1});
                if (popup->_phase == Phase::Opening) popup->AfterShowAnimation();
            });
}

void Popup::ShowAnimationSound()
{
    Audio::SoundBase* sound = Audio::SoundBase::instance();
    // The first swish is for opening and the second for closing; with a shorter list the popup is
    // silent.
    if (sound && !sound->swish.empty()) sound->PlaySound(sound->swish[0].Get());
}

void Popup::CloseAnimationSound()
{
    Audio::SoundBase* sound = Audio::SoundBase::instance();
    if (sound && sound->swish.size() > 1) sound->PlaySound(sound->swish[1].Get());
}

void Popup::AfterShowAnimation()
{
    // Once per show: a state machine calling back after it ran out must not run the show action again.
    if (IsClosing() || _phase != Phase::Opening) return;
    _animState.clear();
    // A popup covered while it was opening ends up Covered, yet its show action still runs.
    _phase = _covered ? Phase::Covered : Phase::Shown;
    if (OnShowAction) OnShowAction();
}

void Popup::StopInteration()
{
    if (engine::CanvasGroup* group = uiGroup.Get()) group->SetInteractable(false);
}

void Popup::Hide()
{
    if (IsClosing()) return;
    _covered = true;
    // While the popup is opening only `_covered` is set, and AfterShowAnimation turns it into the
    // Covered phase later.
    if (_phase == Phase::Shown) _phase = Phase::Covered;
    engine::CanvasGroup* group = uiGroup.Get();
    if (!group) return;
    engine::TweenManager::Kill(group);
    // Input goes at once and only the picture fades, so taps during the fade already pass to what
    // should get them.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::UiTween::Fade(group, 0, kCoverSeconds);
}

void Popup::Close()
{
    if (IsDestroyed() || IsClosing()) return;
    if (instantClose)
    {
        CloseInstant();
        return;
    }
    // Cancels a show still waiting for its delay, which would otherwise come up during the
    // closing.
    engine::DelayedCall::Kill(this);
    // Set before the manager and the listeners are told, so a Close called from one of them
    // returns at the guard above.
    _phase = Phase::Closing;
    if (GUI::CustomButton* button = closeButton.Get()) button->SetInteractable(false);
    // Unresponsive but still a wall while it animates out.
    StopInteration();
    if (MenuManager* menu = MenuManager::instance()) menu->OnBeforeCloseAction(this);
    OnBeforeCloseAction().Invoke(this);
    if (PlayState("popup_hide")) return;
    CloseAnimationSound();
    engine::Transform* t = AnimatedTransform();
    engine::TweenManager::Kill(t);
    const engine::WeakRef<Popup> self(this);
    // Finished on kill as well: a restart that kills every tween must not leave the popup closing forever.
    engine::Tween::Scale(t, kHiddenScale, kHideSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnKill(
            [self]
            {
                if (Popup* popup = self.Get()) popup->AfterHideAnimation();
            });
    if (engine::CanvasGroup* group = uiGroup.Get()) engine::UiTween::Fade(group, 0, kHideSeconds);
}

void Popup::AfterHideAnimation()
{
    // The animator, LateUpdate and the tween can each report the end; FinishClose leaves the phase
    // at Closed, so a later report is ignored.
    if (_phase != Phase::Closing) return;
    _animState.clear();
    FinishClose(false);
}

// Closes without hide animation or sound, and has the object destroyed at once instead of after
// kDestroyDelay.
void Popup::CloseInstant()
{
    if (IsDestroyed() || _phase == Phase::Closed) return;
    engine::DelayedCall::Kill(this);
    engine::TweenManager::Kill(AnimatedTransform());
    if (GUI::CustomButton* button = closeButton.Get()) button->SetInteractable(false);
    const bool started = _phase == Phase::Closing;
    _phase = Phase::Closing;
    SetGroup(0, false, false);
    if (!started)
    {
        if (MenuManager* menu = MenuManager::instance()) menu->OnBeforeCloseAction(this);
        OnBeforeCloseAction().Invoke(this);
    }
    FinishClose(true);
}

void Popup::FinishClose(bool destroyNow)
{
    _phase = Phase::Closed;
    SetGroup(0, false, false);
    // The order matters: the popup is off the stack before listeners and the close action run, so
    // a popup opened by them isn't stacked on one that is gone.
    if (MenuManager* menu = MenuManager::instance()) menu->ClosePopup(this);
    OnClosePopup().Invoke(this);
    // Taken out first: the callback may open the next popup or destroy this one.
    CloseAction onClose = std::move(OnCloseAction);
    OnCloseAction = nullptr;
    // Copied while the popup still exists, since the action is called after destruction has been
    // requested.
    const Enums::EPopupResult reported = result;
    engine::GameObject* go = gameObject();
    if (destroyNow)
        engine::Object::Destroy(go);
    else
    {
        // Something else may destroy the object during the delay, so it is held weakly and
        // checked.
        const engine::WeakRef<engine::GameObject> weak(go);
        engine::DelayedCall::Run(kDestroyDelay,
                                 [weak]
                                 {
                                     if (engine::GameObject* g = weak.Get()) engine::Object::Destroy(g);
                                 });
    }
    if (onClose) onClose(reported);
}

void Popup::CloseDelay()
{
    if (IsClosing()) return;
    if (engine::CanvasGroup* group = uiGroup.Get())
    {
        // Raycasts stay blocked, so the popup remains a wall while it fades. The phase doesn't
        // change until Close runs at the end of the delay.
        group->SetInteractable(false);
        engine::UiTween::Fade(group, 0, kDestroyDelay);
    }
    engine::DelayedCall::Run(
        kDestroyDelay, [this] { Close(); }, this);
}

bool Popup::TakesInput() const
{
    if (!gameObject()->activeInHierarchy() || IsClosing()) return false;
    const engine::CanvasGroup::Effect effect = engine::CanvasGroup::EffectOn(gameObject());
    // All three are needed: a popup waiting for its appearance delay blocks raycasts but has alpha
    // 0 and isn't interactable, so it doesn't count.
    return effect.interactable && effect.blocksRaycasts && effect.alpha > 0;
}

std::string_view Popup::ToString(Phase phase)
{
    switch (phase)
    {
    case Phase::Opening:
        return "opening";
    case Phase::Shown:
        return "shown";
    case Phase::Covered:
        return "covered";
    case Phase::Closing:
        return "closing";
    case Phase::Closed:
        return "closed";
    }
    // Reached only by a value outside the enum; a new phase needs its own case, or the state dump
    // shows an empty name.
    return {};
}

void Popup::DumpState(nlohmann::json& state) const
{
    state["phase"] = ToString(_phase);
    state["result"] = Enums::ToString(result);
    state["takesInput"] = TakesInput();
}
} // namespace Tessel::Scripts::Popups
