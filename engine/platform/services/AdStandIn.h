#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/services/AdNetwork.h"

namespace engine
{
class Button;
class Image;
class Text;

// The full-screen stand-in of a video: its own canvas over everything, a countdown to the reward, a close
// button (the back key too). Closing before the countdown ends earns nothing.
class AdStandIn : public Component
{
public:
    static constexpr int kSortingOrder = 30000;

    // Builds it over the active scene.
    static AdStandIn* Open(const AdNetwork::Ad& ad, AdNetwork::ShowCallbacks callbacks, float seconds,
                           std::function<void()> onGone);

    void Close();
    float remaining() const { return _remaining; }
    bool rewarded() const { return _rewarded; }
    void DumpState(nlohmann::json& state) const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    AdNetwork::Ad _ad;
    AdNetwork::ShowCallbacks _callbacks;
    std::function<void()> _onGone;
    float _seconds = 0;
    float _remaining = 0;
    bool _opened = false;
    bool _rewarded = false;
    bool _closed = false;
    WeakRef<Text> _countdown;
    WeakRef<Image> _progress;
    WeakRef<Button> _closeButton;
};
} // namespace engine
