/*
 * Pops the win message in after the show animation and pays out the reward coins once, with a
 * flight from the coin root.
 */
#include "Scripts/Popups/PreWin.h"
#include "Scripts/Audio/SoundBase.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/GUI/Labels/LabelAnim.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/Utils/TransformUtils.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"

namespace Tessel::Scripts::Popups
{
void PreWin::Awake()
{
    Banner::Awake();
    // Starts at zero scale so the tween in AfterShowSteps can grow it to 1.
    if (engine::Text* message = messageText.Get()) message->transform()->SetLocalScale({0, 0, 1});
}

void PreWin::AfterShowAnimation()
{
    AfterShowSteps();
}

void PreWin::AfterShowSteps()
{
    if (IsClosing() || _rewarded) return;
    if (engine::Text* message = messageText.Get())
        engine::Tween::Scale(message->transform(), 1.0f, kMessageSeconds).SetEase(engine::Ease::OutBack);
    Banner::AfterShowAnimation();
    const engine::Transform* root = coinRoot.Get();
    Data::ResourceObject* coins = Data::ResourceManager::Find(System::PrefKeys::Coins);
    // Nothing is granted here and _rewarded stays false, so a later call may still pay.
    if (!root || !coins) return;
    // Set before the grant, so another call returns early and cannot pay twice.
    _rewarded = true;
    Audio::SoundBase* sound = Audio::SoundBase::instance();
    // Credited at once: a restart or a close that cuts the flight short must not lose the coins.
    GUI::Labels::LabelAnim::Grant(coins, kRewardCoins, Utils::TransformUtils::WorldCentre(root),
                                  sound ? sound->coins.Get() : nullptr);
}
} // namespace Tessel::Scripts::Popups
