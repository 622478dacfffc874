#pragma once

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

namespace Tessel::Scripts::Popups::Reward
{
// The lucky spin's templates, built in code: the wheel popup ("Popups/LuckySpin"), a coin segment
// ("SpinRewardCoins"), the prize popup ("Popups/RewardPopup").
class RewardPrefabs
{
public:
    static constexpr float kWheelSize = 660;
    static constexpr float kSegmentRadius = 215; // from the wheel's centre to a segment's label

    static const engine::Prefab& LuckySpinPrefab();
    static const engine::Prefab& SpinRewardCoinsPrefab();
    static const engine::Prefab& RewardPopupPrefab();
    static void RegisterAll();
};
} // namespace Tessel::Scripts::Popups::Reward
