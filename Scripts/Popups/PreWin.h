#pragma once
#include "Scripts/Popups/Banner.h"

namespace engine
{
class Text;
class Transform;
} // namespace engine

namespace Tessel::Scripts::Popups
{
// The banner once every goal is met: a message that scales in and a small coin reward.
class PreWin : public Banner
{
public:
    static constexpr int kRewardCoins = 2;
    static constexpr float kMessageSeconds = 0.2f;

    engine::WeakRef<engine::Text> messageText;
    // Where the reward's coins start; without it no coins are given.
    engine::WeakRef<engine::Transform> coinRoot;

    void AfterShowAnimation() override;
    bool rewarded() const { return _rewarded; }

protected:
    void Awake() override;
    // The message, the banner's close a second later, the coins.
    void AfterShowSteps();

private:
    bool _rewarded = false;
};
} // namespace Tessel::Scripts::Popups
