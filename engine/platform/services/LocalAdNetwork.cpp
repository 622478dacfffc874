#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/core/Time.h"
#include "engine/platform/services/AdStandIn.h"
#include "engine/routine/DelayedCall.h"
#include <algorithm>

namespace engine
{
void LocalAdNetwork::Initialize(const std::string&, Initialized onSuccess, Failed)
{
    // No account is needed to serve local videos; the key is the real network's business.
    DelayedCall::Run(
        0,
        [onSuccess = std::move(onSuccess)]
        {
            if (onSuccess) onSuccess(std::string(kNetworkName));
        },
        nullptr, true);
}

void LocalAdNetwork::RequestRewarded(const std::string& zoneId, Loaded onResponse, Failed onError)
{
    ++_requests;
    // Copied now, so a SetBehaviour during the delay does not change the answer to a request
    // already made.
    const Behaviour behaviour = _behaviour;
    std::string responseId;
    if (behaviour == Behaviour::Fill || behaviour == Behaviour::FailShow)
    {
        responseId = "local-" + std::to_string(_nextId++);
        _unshown[responseId] = zoneId;
    }
    // The answers capture no part of the network, so a network replaced meanwhile leaves nothing dangling.
    DelayedCall::Run(
        kResponseSeconds,
        [behaviour, zoneId, responseId, onResponse = std::move(onResponse), onError = std::move(onError)]
        {
            switch (behaviour)
            {
            case Behaviour::Fill:
            case Behaviour::FailShow:
                if (onResponse) onResponse(Ad{responseId, zoneId});
                return;
            case Behaviour::NoFill:
                if (onError) onError(Error{"No fill"});
                return;
            case Behaviour::FailLoad:
                if (onError) onError(Error{"Network unreachable"});
                return;
            }
        },
        nullptr, true);
}

void LocalAdNetwork::ShowRewarded(const std::string& responseId, ShowCallbacks callbacks)
{
    auto fail = [](std::function<void(const Error&)> showError, std::string message)
    {
        DelayedCall::Run(
            0,
            [showError = std::move(showError), message = std::move(message)]
            {
                if (showError) showError(Error{message});
            },
            nullptr, true);
    };
    // An id that was never issued, or was already used for a show, is not in the map.
    const auto loaded = _unshown.find(responseId);
    if (loaded == _unshown.end())
    {
        fail(std::move(callbacks.showError), "No loaded video '" + responseId + "'");
        return;
    }
    if (_behaviour == Behaviour::FailShow || _standIn.Get())
    {
        // A failed show spends the id too, even when another video was in the way, so the caller
        // needs a new request.
        _unshown.erase(loaded);
        fail(std::move(callbacks.showError),
             _standIn.Get() ? "A video is already showing" : "The video could not be played");
        return;
    }
    // Copies the zone out before the erase below invalidates `loaded`.
    const Ad ad{responseId, loaded->second};
    _unshown.erase(loaded);
    ++_shows;
    // The lambda holds the shared frame number and not `this`, so it can still write after the
    // network is gone.
    AdStandIn* shown = AdStandIn::Open(ad, std::move(callbacks), kVideoSeconds,
                                       [closed = _closedFrame] { *closed = Time::frameCount(); });
    _standIn.Reset(shown);
}

bool LocalAdNetwork::IsShowing() const
{
    // Stays true for the rest of the frame the video closed on: closed on frame 120, it turns
    // false on 121.
    return _standIn.Get() != nullptr || *_closedFrame == Time::frameCount();
}

std::optional<LocalAdNetwork::Behaviour> LocalAdNetwork::BehaviourFromName(std::string_view name)
{
    // Names match exactly, so "nofill" is found and "no-fill" is not. A new behaviour must be
    // added to this list as well as to ToString.
    for (Behaviour b : {Behaviour::Fill, Behaviour::NoFill, Behaviour::FailLoad, Behaviour::FailShow})
        if (ToString(b) == name) return b;
    return std::nullopt;
}

std::string_view LocalAdNetwork::ToString(Behaviour behaviour)
{
    switch (behaviour)
    {
    case Behaviour::Fill:
        return "fill";
    case Behaviour::NoFill:
        return "nofill";
    case Behaviour::FailLoad:
        return "fail-load";
    case Behaviour::FailShow:
        return "fail-show";
    }
    return {};
}
} // namespace engine
