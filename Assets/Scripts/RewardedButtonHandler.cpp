#include "Assets/Scripts/RewardedButtonHandler.h"
#include "Assets/Scripts/AdService.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    OnAdAvailable();
}

void RewardedButtonHandler::OnDisable()
{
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
        if (button->gameObject() != gameObject()) button->gameObject()->SetActive(false);
        button->SetEnabled(false);
        return;
    }
    _usable = AdService::IsRewardedAvailable() && AdService::instance() && !_waiting;
    button->SetEnabled(_usable);
    button->SetInteractable(_usable);
    if (engine::Text* text = caption.Get())
    {
        const AdService* service = AdService::instance();
        const bool loading = service && service->state() == AdService::State::Loading;
        using Localization::LocalizationManager;
        text->SetText(_usable || _waiting
                          ? _offerText
                          : (loading ? LocalizationManager::GetText("LOADING_VIDEO", kLoadingText)
                                     : LocalizationManager::GetText("NO_VIDEO", kNoVideoText)));
    }
}

void RewardedButtonHandler::Update()
{
    const AdService* service = AdService::instance();
    const int state = service ? static_cast<int>(service->state()) : -1;
    if (state == _seenState) return;
    _seenState = state;
    OnAdAvailable();
}

void RewardedButtonHandler::ShowRewardedAd()
{
    AdService* service = AdService::instance();
    if (!AdService::IsRewardedAvailable() || !service || _waiting)
    {
        engine::Log::Info("Rewarded ad is not available");
        OnAdAvailable();
        return;
    }
    onRewardedShow.Invoke();
    _waiting = true;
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
    if (!shown) Finish(false);
    OnAdAvailable();
}

void RewardedButtonHandler::Finish(bool rewarded)
{
    if (!_waiting) return;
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
}
} // namespace Tessel::Scripts
