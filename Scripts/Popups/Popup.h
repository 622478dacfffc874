#pragma once
#include "Scripts/Enums/EPopupResult.h"
#include "Scripts/System/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class Animator;
class CanvasGroup;
class Transform;
} // namespace engine
namespace Tessel::Scripts::GUI
{
class CustomButton;
}

namespace Tessel::Scripts::Popups
{
// The base of every dialog: shown over the fader, kept on the menu manager's stack, animated in and out, and
// reporting one result to whoever opened it.
class Popup : public engine::Component
{
public:
    using ShowAction = std::function<void()>;
    using CloseAction = std::function<void(Enums::EPopupResult)>;

    // Where a popup is in its life, as the dump shows it.
    enum class Phase
    {
        Opening, // waiting out its appearance delay or playing its show animation
        Shown,
        Covered, // another popup is open above it
        Closing,
        Closed, // reported; destroyed shortly
    };

    using PopupEvents = System::CallbackList<Popup*>;
    // Heard for every popup: as it starts showing, as it starts closing, and once it has closed (after the
    // stack has let it go, before its opener hears the result).
    static PopupEvents& OnOpenPopup();
    static PopupEvents& OnBeforeCloseAction();
    static PopupEvents& OnClosePopup();

    static constexpr float MINIMUM_DELAY = 0.01f;
    static constexpr float kDefaultAppearanceDelay = 0.01f;
    static constexpr float kDefaultFadeInDuration = 0.1f;
    // Seconds of the built-in show and hide animations used when the popup has no state machine of its own.
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kCoverSeconds = 0.5f;
    static constexpr float kDestroyDelay = 0.5f;

    bool fade = true;
    float fadeInDuration = kDefaultFadeInDuration;
    float appearanceDelay = kDefaultAppearanceDelay;
    bool instantClose = false;
    Enums::EPopupResult result = Enums::EPopupResult::Yes;
    engine::WeakRef<GUI::CustomButton> closeButton;
    // The part that grows in and shrinks out; the popup's own object when none.
    engine::WeakRef<engine::Transform> content;
    engine::WeakRef<engine::Animator> animationMachine;
    engine::WeakRef<engine::CanvasGroup> uiGroup;
    ShowAction OnShowAction;
    CloseAction OnCloseAction;

    void Show(ShowAction onShow, CloseAction onClose);
    // Opaque and responsive again, after the popup above it closed.
    void Show();
    void InitDelayedShow(ShowAction onShow, CloseAction onClose);
    void DelayedShow();
    void PlayShowAnimation();
    virtual void ShowAnimationSound();
    virtual void AfterShowAnimation();
    virtual void CloseAnimationSound();
    // Starts closing; a second call while closing or closed does nothing, so the opener hears one result.
    virtual void Close();
    virtual void AfterHideAnimation();
    // Covered by a newer popup: unresponsive and fading out, still on the stack.
    virtual void Hide();
    virtual void CloseInstant();
    void CloseDelay();
    void StopInteration();

    Phase phase() const { return _phase; }
    bool IsClosing() const { return _phase == Phase::Closing || _phase == Phase::Closed; }
    // Whether a tap or the back key may reach it now.
    bool TakesInput() const;
    static std::string_view ToString(Phase phase);

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetGroup(float alpha, bool interactable, bool blocksRaycasts);
    void FinishClose(bool destroyNow);
    engine::Transform* AnimatedTransform() const;
    bool PlayState(std::string_view state);

    Phase _phase = Phase::Opening;
    ShowAction _pendingOnShow;
    CloseAction _pendingOnClose;
    bool _covered = false;
    bool _showCalled = false;
    int _delayedShowId = 0;
    // The show or hide state the popup's own state machine plays, until it calls back or runs out.
    std::string _animState;
};
} // namespace Tessel::Scripts::Popups
