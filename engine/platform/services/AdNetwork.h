#pragma once
#include <functional>
#include <string>

namespace engine
{
// A rewarded-video ad network as the game sees one. Every callback comes on the main thread, after the call
// that asked for it has returned.
class AdNetwork
{
public:
    struct Ad
    {
        std::string responseId; // names the loaded video; each one shows once
        std::string zoneId;
    };
    struct Error
    {
        std::string message;
    };
    struct ShowCallbacks
    {
        std::function<void(const Ad&)> opened;
        // Once per video watched to the end.
        std::function<void(const Ad&)> rewarded;
        std::function<void(const Ad&)> closed;
        std::function<void(const Error&)> showError;
    };
    using Initialized = std::function<void(const std::string& networkName)>;
    using Failed = std::function<void(const Error&)>;
    using Loaded = std::function<void(const Ad&)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appKey, Initialized onSuccess, Failed onFailure) = 0;
    // Whether videos may be chosen from what is known of the player (false after the player declined).
    virtual void SetPersonalised(bool personalised) = 0;
    virtual void RequestRewarded(const std::string& zoneId, Loaded onResponse, Failed onError) = 0;
    virtual void ShowRewarded(const std::string& responseId, ShowCallbacks callbacks) = 0;
    // A video covers the screen (or closed during this frame, so the same key press reaches nothing else).
    virtual bool IsShowing() const = 0;
};
} // namespace engine
