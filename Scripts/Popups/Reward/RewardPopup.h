#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"
#include "Scripts/Settings/RewardSettingSpin.h"
#include <memory>
#include <optional>

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups::Reward
{
// The prize the wheel gave. Closing it pays the prize once: credited and saved at once, then flown into
// the coin counter, and the popup closes when the coins have landed.
class RewardPopup : public PopupWithCurrencyLabel
{
public:
    engine::WeakRef<engine::Transform> iconPos;
    engine::WeakRef<engine::Text> countText;
    std::optional<Settings::RewardSettingSpin> rewardVisual;

    void SetReward(const Settings::RewardSettingSpin& reward);
    void Close() override;

    int count() const { return _count; }
    bool paid() const { return _paid; }
    void DumpState(nlohmann::json& state) const override;

private:
    int _count = 0;
    std::shared_ptr<Data::ResourceObject> _resource;
    bool _paid = false;
};
} // namespace Tessel::Scripts::Popups::Reward
