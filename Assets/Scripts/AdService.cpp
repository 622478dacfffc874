/*
 * Keeps one rewarded video in stock and spends it on demand. Start sets up the network and calls
 * Request; the answer comes back through OnResponse, which stores the id and raises onAdAvailable,
 * or through OnLoadError, which schedules another Request. Show takes the id, and the close or
 * error callback asks for the next one. The id, the current instance and the listeners sit in
 * shared static state, while the load state, retry timer and counters belong to the component.
 */
#include "Assets/Scripts/AdService.h"
#include "Assets/Scripts/AdConfig.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/services/AdNetwork.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/DelayedCall.h"
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts
{
namespace
{
struct Shared
{
    engine::WeakRef<AdService> instance;
    std::optional<std::string> responseId;
    System::CallbackList<> onAdAvailable;
};

Shared& S()
{
    static Shared s;
    // A static initialiser runs once, so the reset is registered a single time. The reset swaps in
    // a fresh struct, which drops the id, the instance and the listeners together.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("ad service", [] { s = Shared{}; });
    return s;
}

bool AdsEnabled()
{
    const auto* manager = System::GameManager::instance();
    // A missing manager or missing settings count as enabled; only settings that are present with
    // the flag off disable ads.
    return !manager || !manager->GameSettings || manager->GameSettings->enableAds;
}

// Personalised videos only after the player accepted them in the consent popup ("npa" 0).
bool Personalised()
{
    // The default of 1 means that a player who has not answered yet gets videos that are not
    // personalised.
    return engine::PlayerPrefs::GetInt(System::PrefKeys::Npa, 1) == 0;
}
} // namespace

AdService* AdService::instance()
{
    return S().instance.Get();
}

const std::optional<std::string>& AdService::responseId()
{
    return S().responseId;
}

System::CallbackList<>& AdService::onAdAvailable()
{
    return S().onAdAvailable;
}

void AdService::Start()
{
    // Set before the early returns, so instance() finds a service in state Off even when ads are
    // disabled or the account is malformed.
    S().instance.Reset(this);
    ZoneID = AdConfig::ZoneId();
    if (!AdsEnabled())
    {
        engine::Log::Info("Ads are switched off in the settings");
        return;
    }
    if (!AdConfig::Check(AdConfig::AppKey(), ZoneID)) return;
    engine::AdNetwork& network = engine::Services::ads();
    network.SetPersonalised(Personalised());
    network.Initialize(
        AdConfig::AppKey(),
        [](const std::string& name) { engine::Log::Info(name + " Initialized Successfully."); },
        [](const engine::AdNetwork::Error& error) { engine::Log::Error(error.message); });
    // Request does nothing while the state is Off, so the state has to change before the first
    // call.
    _state = State::Loading;
    Request();
}

void AdService::OnDestroy()
{
    if (_retryCall) engine::DelayedCall::Kill(_retryCall);
    // Another service may have taken the slot since, and its entry must survive the end of this
    // one.
    if (S().instance.Get() == this) S().instance.Reset();
}

void AdService::Request()
{
    // The flag keeps at most one request in flight for this component.
    if (_state == State::Off || _requestOut) return;
    // An id left over from an earlier component is adopted here instead of fetching a second
    // video.
    if (S().responseId)
    {
        if (_state != State::Showing) _state = State::Loaded;
        return;
    }
    // A direct call overtakes a waiting retry; left alive, the timer would call Request a second
    // time.
    if (_retryCall)
    {
        engine::DelayedCall::Kill(_retryCall);
        _retryCall = 0;
    }
    _requestOut = true;
    _state = State::Loading;
    engine::AdNetwork& network = engine::Services::ads();
    // The player may have answered the consent popup since the last request.
    network.SetPersonalised(Personalised());
    // The answer can come after this component is gone; the weak reference then yields null and
    // the answer is dropped.
    engine::WeakRef<AdService> self(this);
    network.RequestRewarded(
        ZoneID,
        [self](const engine::AdNetwork::Ad& ad)
        {
            if (AdService* service = self.Get()) service->OnResponse(ad.responseId);
        },
        [self](const engine::AdNetwork::Error& error)
        {
            if (AdService* service = self.Get()) service->OnLoadError(error.message);
        });
}

void AdService::OnResponse(const std::string& id)
{
    engine::Log::Info("on response " + id);
    _requestOut = false;
    _failedLoads = 0;
    _retryDelay = 0;
    S().responseId = id;
    if (_state != State::Showing) _state = State::Loaded;
    // Raised last, so listeners already find the id stored and the counters cleared.
    S().onAdAvailable.Invoke();
}

void AdService::OnLoadError(const std::string& message)
{
    engine::Log::Warning("Error " + message);
    _requestOut = false;
    _lastError = message;
    ++_failedLoads;
    // The wait doubles with each failure in a row: the first gives 2 * 1 = 2 s, the third 2 * 4 =
    // 8 s, the sixth 2 * 32 = 64 s. From the seventh on the product is 128 and is cut to 64.
    // Capping the exponent at 6 keeps the shift in range however many loads fail.
    _retryDelay = std::min(kMaxRetrySeconds,
                           kFirstRetrySeconds * static_cast<float>(1 << std::min(_failedLoads - 1, 6)));
    _state = State::Retrying;
    _retryCall = engine::DelayedCall::Run(
        _retryDelay,
        [this]
        {
            // Cleared first, or Request would try to kill the very call that is running it.
            _retryCall = 0;
            Request();
        },
        this, true);
}

bool AdService::Show(std::function<void()> onSuccess, std::function<void()> onNoReward)
{
    if (!S().responseId)
    {
        engine::Log::Info("Rewarded ad is not available");
        return false;
    }
    // An id shows once: it is spent now, whatever the video does.
    const std::string id = *S().responseId;
    // Request returns early while an id is stored, so without this reset no new video would be
    // fetched after the show.
    S().responseId.reset();
    _state = State::Showing;

    struct Outcome
    {
        bool rewarded = false;
        bool ended = false;
        std::function<void()> onSuccess;
        std::function<void()> onNoReward;
    };
    // The callbacks share this one record, because the reward can come before or after the close.
    // Whichever flag is set first settles the result, so at most one of onSuccess and onNoReward
    // runs, and only once.
    auto outcome = std::make_shared<Outcome>();
    outcome->onSuccess = std::move(onSuccess);
    outcome->onNoReward = std::move(onNoReward);
    engine::WeakRef<AdService> self(this);
    auto next = [self]
    {
        if (AdService* service = self.Get())
        {
            service->_state = State::Loading;
            service->Request();
        }
    };
    auto noReward = [outcome]
    {
        if (outcome->rewarded || outcome->ended) return;
        outcome->ended = true;
        if (outcome->onNoReward) outcome->onNoReward();
    };

    engine::AdNetwork::ShowCallbacks callbacks;
    callbacks.opened = [](const engine::AdNetwork::Ad& ad) { engine::Log::Info("onOpenAd " + ad.zoneId); };
    callbacks.rewarded = [outcome](const engine::AdNetwork::Ad&)
    {
        if (outcome->rewarded || outcome->ended) return;
        outcome->rewarded = true;
        if (outcome->onSuccess) outcome->onSuccess();
    };
    callbacks.closed = [next, noReward](const engine::AdNetwork::Ad& ad)
    {
        engine::Log::Info("onCloseAd " + ad.zoneId);
        // The next request does not wait for the late reward; only the verdict on this video does.
        next();
        // A network may report the reward just after the close; only then is the video counted as cut short.
        engine::DelayedCall::Run(kLateRewardSeconds, noReward, nullptr, true);
    };
    callbacks.showError = [next, noReward](const engine::AdNetwork::Error& error)
    {
        engine::Log::Warning("onError " + error.message);
        next();
        // A video that failed to play has no late reward to wait for, so the verdict comes at
        // once.
        noReward();
    };
    engine::Services::ads().ShowRewarded(id, std::move(callbacks));
    return true;
}

std::string_view AdService::ToString(State state)
{
    switch (state)
    {
    case State::Off:
        return "off";
    case State::Loading:
        return "loading";
    case State::Loaded:
        return "loaded";
    case State::Retrying:
        return "retrying";
    case State::Showing:
        return "showing";
    }
    return {};
}

void AdService::DumpState(nlohmann::json& state) const
{
    state["adState"] = std::string(ToString(_state));
    state["adAvailable"] = IsRewardedAvailable();
    // Written as JSON null when no video is ready.
    state["adResponseId"] = S().responseId ? nlohmann::json(*S().responseId) : nlohmann::json();
    state["adFailedLoads"] = _failedLoads;
    state["adRetryDelay"] = _retryDelay;
    state["adLastError"] = _lastError;
    state["adShowing"] = engine::Services::ads().IsShowing();
}
} // namespace Tessel::Scripts
