#pragma once
#include "engine/core/WeakRef.h"
#include "engine/platform/services/AdNetwork.h"
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace engine
{
class AdStandIn;

// The ad network of a machine without one: a request fills after a short delay with a fresh id that shows
// once, and a show covers the screen with a stand-in video (a countdown, a close button, the back key as
// close) that reports opened, rewarded and closed as a real network would. `Behaviour` picks the path.
class LocalAdNetwork : public AdNetwork
{
public:
    enum class Behaviour
    {
        Fill,     // every request fills
        NoFill,   // every request answers that there is nothing to show
        FailLoad, // every request fails as if offline
        FailShow, // requests fill, every show fails
    };
    static constexpr float kResponseSeconds = 0.5f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr std::string_view kNetworkName = "Local";

    explicit LocalAdNetwork(Behaviour behaviour = Behaviour::Fill) : _behaviour(behaviour) {}

    void Initialize(const std::string& appKey, Initialized onSuccess, Failed onFailure) override;
    void SetPersonalised(bool personalised) override { _personalised = personalised; }
    void RequestRewarded(const std::string& zoneId, Loaded onResponse, Failed onError) override;
    void ShowRewarded(const std::string& responseId, ShowCallbacks callbacks) override;
    bool IsShowing() const override;

    Behaviour behaviour() const { return _behaviour; }
    void SetBehaviour(Behaviour behaviour) { _behaviour = behaviour; }
    std::optional<bool> personalised() const { return _personalised; }
    int requests() const { return _requests; }
    int shows() const { return _shows; }
    // The stand-in on screen, or none.
    AdStandIn* standIn() const { return _standIn.Get(); }

    static std::optional<Behaviour> BehaviourFromName(std::string_view name);
    static std::string_view ToString(Behaviour behaviour);

private:
    Behaviour _behaviour;
    std::optional<bool> _personalised;
    int _requests = 0;
    int _shows = 0;
    int _nextId = 1;
    std::map<std::string, std::string> _unshown; // loaded ids and their zones
    WeakRef<AdStandIn> _standIn;
    // Shared with the stand-in, which may outlive the network.
    std::shared_ptr<int64_t> _closedFrame = std::make_shared<int64_t>(-1);
};
} // namespace engine
