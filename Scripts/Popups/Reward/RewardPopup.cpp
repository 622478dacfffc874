/*
 * Shows one prize and pays it out when the popup is closed. SetReward stores the prize; the first
 * Close hands it to LabelAnim::Grant, and the popup itself closes only in the callback, so a press
 * on close starts the payment rather than ending the popup.
 */
#include "Scripts/Popups/Reward/RewardPopup.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/Utils/TransformUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups::Reward
{
void RewardPopup::SetReward(const Settings::RewardSettingSpin& reward)
{
    rewardVisual = reward;
    _count = reward.count;
    _resource = reward.resource;
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(_count));
}

void RewardPopup::Close()
{
    if (IsClosing() || _paid) return;
    if (!rewardVisual)
    {
        // Opened without a prize: nothing to pay.
        PopupWithCurrencyLabel::Close();
        return;
    }
    // Set before Grant, so a second Close during the payment cannot pay twice.
    _paid = true;
    StopInteration();
    if (GUI::CustomButton* button = closeButton.Get()) button->SetInteractable(false);
    Data::ResourceObject* resource = _resource.get();
    engine::AudioClip* sound =
        resource && !resource->sound.empty() ? engine::AudioClip::Load(resource->sound) : nullptr;
    const engine::Transform* from = iconPos ? iconPos.Get() : transform();
    const engine::WeakRef<RewardPopup> self(this);
    GUI::Labels::LabelAnim::Grant(resource, _count, Utils::TransformUtils::WorldCentre(from), sound,
                                  [self]
                                  {
                                      // Calls the base Close, because this class's own returns
                                      // early once _paid is set.
                                      if (RewardPopup* popup = self.Get())
                                          popup->PopupWithCurrencyLabel::Close();
                                  });
}

void RewardPopup::DumpState(nlohmann::json& state) const
{
    PopupWithCurrencyLabel::DumpState(state);
    state["rewardCount"] = _count;
    // True from the moment the payment starts, not when it ends.
    state["rewardPaid"] = _paid;
}
} // namespace Tessel::Scripts::Popups::Reward
