#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Signal.h"
#include <string>

namespace engine
{
class Text;
}
namespace Tessel::Scripts::GUI
{
class CustomButton;
}

namespace Tessel::Scripts
{
// Turns a button into a rewarded-video offer: usable only while a video is loaded, a press plays it, and the
// owner hears when it starts, when its reward is earned, and when it ends without one (so whatever the start
// paused can go on). The offer is hidden when ads are switched off, and its caption says so plainly when no
// video is ready. A press while a video is still being fetched waits for it under the Loading popup (the
// owner hears the start at the press), and plays it once it has loaded; a fetch that fails or takes longer
// than `kLoadWaitSeconds` ends the wait as a video without its reward.
class RewardedButtonHandler : public engine::Component
{
public:
    static constexpr const char* kNoVideoText = "No video right now";
    static constexpr const char* kLoadingText = "Loading video...";
    static constexpr float kLoadWaitSeconds = 8;

    engine::WeakRef<GUI::CustomButton> rewardedButton;
    // The offer's caption, if it has one to change.
    engine::WeakRef<engine::Text> caption;
    engine::Signal<> onRewardedAdComplete;
    engine::Signal<> onRewardedShow;
    engine::Signal<> onRewardedCancel;

    void OnAdAvailable();
    void ShowRewardedAd();
    bool offerUsable() const { return _usable; }
    bool waitingForVideo() const { return _waiting; }
    // A press waits under the Loading popup for the video being fetched.
    bool waitingForLoad() const { return _loadWait; }

    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The caption follows the service between loads (loading, retrying).
    void Update() override;

private:
    void Play();
    void EndLoadWait();
    void Finish(bool rewarded);

    std::string _offerText;
    bool _usable = false;
    bool _waiting = false;
    bool _hidden = false;
    int _seenState = -1;
    bool _loadWait = false;
    float _loadWaitLeft = 0;
    engine::WeakRef<engine::Component> _loadingPopup;
};
} // namespace Tessel::Scripts
