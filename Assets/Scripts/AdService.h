#pragma once
#include "Scripts/System/CallbackList.h"
#include "engine/core/Component.h"
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::Scripts
{
// The game's one wrapper around the ad network: it initialises it, keeps one rewarded video loaded, shows
// it and tells the offer buttons when one has loaded. A shown video is used up: the next one is requested as
// soon as it closes or fails, and a failed load is tried again after 2, 4, 8 ... up to 64 seconds.
class AdService : public engine::Component
{
public:
    enum class State
    {
        Off,      // ads are switched off in the settings, or the account is malformed
        Loading,  // a request is out
        Loaded,   // a video is ready
        Retrying, // the last request failed; another goes out after `retryDelay`
        Showing,  // a video covers the screen
    };
    static constexpr float kFirstRetrySeconds = 2;
    static constexpr float kMaxRetrySeconds = 64;
    // How long a close may wait for a late reward report before it counts as closed early.
    static constexpr float kLateRewardSeconds = 0.25f;

    // The running service, or none.
    static AdService* instance();
    // The loaded video's id; none when no video is ready. Outlives the component, as the network's ads do.
    static const std::optional<std::string>& responseId();
    static bool IsRewardedAvailable() { return responseId().has_value(); }
    // Raised each time a rewarded video has loaded.
    static System::CallbackList<>& onAdAvailable();

    std::string ZoneID;

    void Request();
    // Shows the loaded video. `onSuccess` runs once when its reward is earned; `onNoReward` once when it ends
    // without one (closed early, failed to play). False, and neither runs, when no video is loaded.
    bool Show(std::function<void()> onSuccess, std::function<void()> onNoReward = {});

    State state() const { return _state; }
    float retryDelay() const { return _retryDelay; }
    int failedLoads() const { return _failedLoads; }
    static std::string_view ToString(State state);
    void DumpState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnResponse(const std::string& id);
    void OnLoadError(const std::string& message);

    State _state = State::Off;
    float _retryDelay = 0;
    int _failedLoads = 0;
    int _retryCall = 0;
    bool _requestOut = false;
    std::string _lastError;
};
} // namespace Tessel::Scripts
