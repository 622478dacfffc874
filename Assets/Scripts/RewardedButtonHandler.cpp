/*
 * Runs a button that offers a reward for watching a video. A press enters ShowRewardedAd, which
 * either plays the loaded video or opens a wait that Update polls until a video is there, the
 * service leaves Loading or the time is up. Finish then raises the complete or the cancel signal.
 * _waiting covers the offer from the press on and blocks a second one, while _loadWait marks only
 * the fetching part. OnAdAvailable redraws button and caption from these flags and the service's
 * state.
 */
#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Assets/Scripts/AdService.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Loading.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts
{
namespace
{
bool AdsEnabled()
{
    const auto* manager = System::GameManager::instance();
    return !manager || !manager->GameSettings || manager->GameSettings->enableAds;
}
} // namespace

void RewardedButtonHandler::Awake()
{
    // Saved before the first refresh can overwrite the caption, since this text is put back when a
    // video is ready.
    if (engine::Text* text = caption.Get()) _offerText = text->text();
    if (GUI::CustomButton* button = rewardedButton.Get())
        button->onClick.AddListener([this] { ShowRewardedAd(); }, this);
    OnAdAvailable();
}

void RewardedButtonHandler::OnEnable()
{
    // Removed first, so enabling twice still leaves one subscription.
    const System::Callback<> self(this, &RewardedButtonHandler::OnAdAvailable);
    AdService::onAdAvailable().Remove(self);
    AdService::onAdAvailable().Add(self);
    // Videos may have come or gone while this component was not subscribed, so the button is
    // brought up to date at once.
    OnAdAvailable();
}

void RewardedButtonHandler::OnDisable()
{
    // The offer is going away: a wait for a video ends with it, and its popup goes too.
    if (_loadWait)
    {
        // Only a wait for loading is dropped; a video already playing keeps _waiting set, so its
        // result still gets through Finish.
        EndLoadWait();
        _waiting = false;
    }
    AdService::onAdAvailable().Remove(System::Callback<>(this, &RewardedButtonHandler::OnAdAvailable));
}

void RewardedButtonHandler::OnAdAvailable()
{
    GUI::CustomButton* button = rewardedButton.Get();
    if (!button) return;
    if (!AdsEnabled())
    {
        // No offer at all when ads are off: the button goes, not just its use.
        _hidden = true;
        _usable = false;
        // When the button sits on the handler's own object, that object stays active and the
        // button is merely disabled.
        if (button->gameObject() != gameObject()) button->gameObject()->SetActive(false);
        button->SetEnabled(false);
        return;
    }
    // The loaded id can outlive the service, so a video alone is not enough: something must be
    // there to play it, and no offer may be under way.
    _usable = AdService::IsRewardedAvailable() && AdService::instance() && !_waiting;
    const AdService* service = AdService::instance();
    const bool loading = service && service->state() == AdService::State::Loading;
    // While a video is fetched the press is taken: it waits for the video.
    const bool pressable = _usable || (loading && !_waiting);
    button->SetEnabled(pressable);
    button->SetInteractable(pressable);
    if (engine::Text* text = caption.Get())
    {
        using Localization::LocalizationManager;
        // The offer's own text also stays during a wait. Otherwise a service in Loading gives the
        // loading text, and a state such as Retrying gives the no-video text.
        text->SetText(_usable || _waiting
                          ? _offerText
                          : (loading ? LocalizationManager::GetText("LOADING_VIDEO", kLoadingText)
                                     : LocalizationManager::GetText("NO_VIDEO", kNoVideoText)));
    }
}

void RewardedButtonHandler::Update()
{
    const AdService* service = AdService::instance();
    if (_loadWait)
    {
        // Unscaled time keeps the countdown running even if the game's time scale is zero.
        _loadWaitLeft -= engine::Time::unscaledDeltaTime();
        // Tested before the time limit, so a video that arrives in the very frame the wait runs
        // out is still played.
        if (AdService::IsRewardedAvailable() && service)
        {
            EndLoadWait();
            Play();
        }
        else if (!service || service->state() != AdService::State::Loading || _loadWaitLeft <= 0)
        {
            engine::Log::Info("The rewarded video did not load in time");
            EndLoadWait();
            Finish(false);
        }
    }
    // States cast to 0 and up, so -1 can stand for no service. Comparing with the last value seen
    // limits the refresh to frames in which the state changed.
    const int state = service ? static_cast<int>(service->state()) : -1;
    if (state == _seenState) return;
    _seenState = state;
    OnAdAvailable();
}

void RewardedButtonHandler::ShowRewardedAd()
{
    AdService* service = AdService::instance();
    if (service && !_waiting && !AdService::IsRewardedAvailable() &&
        service->state() == AdService::State::Loading)
    {
        // Still being fetched: the owner holds what it holds for a video while the Loading popup waits.
        onRewardedShow.Invoke();
        _waiting = true;
        _loadWait = true;
        _loadWaitLeft = kLoadWaitSeconds;
        if (Popups::MenuManager* menu = Popups::MenuManager::instance())
            _loadingPopup.Reset(menu->ShowPopup<Popups::Loading>());
        OnAdAvailable();
        return;
    }
    // A second press during a running offer also ends here and leaves that offer untouched.
    if (!AdService::IsRewardedAvailable() || !service || _waiting)
    {
        engine::Log::Info("Rewarded ad is not available");
        OnAdAvailable();
        return;
    }
    onRewardedShow.Invoke();
    _waiting = true;
    Play();
}

void RewardedButtonHandler::EndLoadWait()
{
    _loadWait = false;
    // The popup is held as a plain component, hence the cast; it gives null when no popup was
    // opened or it is already gone.
    if (auto* popup = dynamic_cast<Popups::Popup*>(_loadingPopup.Get())) popup->Close();
    _loadingPopup.Reset(nullptr);
}

void RewardedButtonHandler::Play()
{
    AdService* service = AdService::instance();
    if (!service)
    {
        Finish(false);
        return;
    }
    // The handler may be destroyed while the video plays; the result is then dropped.
    engine::WeakRef<RewardedButtonHandler> self(this);
    const bool shown = service->Show(
        [self]
        {
            if (RewardedButtonHandler* handler = self.Get()) handler->Finish(true);
        },
        [self]
        {
            if (RewardedButtonHandler* handler = self.Get()) handler->Finish(false);
        });
    // Show runs neither callback when it returns false, so the offer has to be ended here, or
    // _waiting would stay set and refuse later presses.
    if (!shown) Finish(false);
    OnAdAvailable();
}

void RewardedButtonHandler::Finish(bool rewarded)
{
    // Lets the first result win: a later call finds the flag cleared and raises no second signal.
    if (!_waiting) return;
    // Cleared before the signals, so a listener that starts a new offer is not turned away.
    _waiting = false;
    if (rewarded)
        onRewardedAdComplete.Invoke();
    else
        onRewardedCancel.Invoke();
    OnAdAvailable();
}

void RewardedButtonHandler::DumpState(nlohmann::json& state) const
{
    state["offerUsable"] = _usable;
    state["offerHidden"] = _hidden;
    state["waitingForVideo"] = _waiting;
    state["waitingForLoad"] = _loadWait;
}
} // namespace Tessel::Scripts
