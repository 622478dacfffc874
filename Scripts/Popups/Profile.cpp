/*
 * Fills in the statistics and the skin shop from PlayerPrefs and takes the player's presses. Awake
 * attaches the button listeners, and OnEnable rereads the stored values, so the popup shows the
 * current ones whenever it is enabled. A press goes through SkinPressed, which may ask first, to
 * BuySkin, which takes the coins, stores ownership and chooses the skin; SetupSkins then redraws
 * outlines and locks from the same stored values.
 */
#include "Scripts/Popups/Profile.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/PlaceholderManager.h"
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/Utils/TransformUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/services/Share.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
using engine::PlayerPrefs;
using System::PrefKeys;

namespace
{
void ShowAmount(const engine::WeakRef<engine::Text>& text, std::string_view key)
{
    // A key that was never stored shows 0.
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(PlayerPrefs::GetInt(key, 0)));
}
} // namespace

void Profile::Awake()
{
    PopupWithCurrencyLabel::Awake();
    // The index is captured by value, so each button keeps its own skin number after the loop
    // ends.
    for (size_t i = 0; i < skins.size(); ++i)
        if (GUI::CustomButton* b = skins[i].button.Get())
            b->onClick.AddListener([this, i] { SkinPressed(static_cast<int>(i)); });
    if (GUI::CustomButton* b = shareButton.Get()) b->onClick.AddListener([this] { ShareScreen(); });
}

void Profile::OnEnable()
{
    ShowStatistics();
    SetupSkins();
}

void Profile::ShowStatistics()
{
    ShowAmount(gameCountText, PrefKeys::GameCount);
    ShowAmount(highScoreText, PrefKeys::HighScore);
    ShowAmount(highScoreTimeText, PrefKeys::ThreeDScore);
    ShowAmount(highestComboText, PrefKeys::Combo);
}

bool Profile::IsOwned(int skinId)
{
    return skinId == 0 || PlayerPrefs::GetInt(PrefKeys::SkinKey(skinId), 0) != 0;
}

void Profile::SetupSkins()
{
    const int current = PlayerPrefs::GetInt(PrefKeys::CurrentSkin, 0);
    for (size_t i = 0; i < skins.size(); ++i)
    {
        const SkinItem& skin = skins[i];
        const bool owned = IsOwned(static_cast<int>(i));
        if (engine::Image* outline = skin.outline.Get()) outline->SetEnabled(static_cast<int>(i) == current);
        if (engine::GameObject* lock = skin.lock1.Get()) lock->SetActive(!owned);
        if (engine::GameObject* lock = skin.lock2.Get()) lock->SetActive(!owned);
    }
}

bool Profile::BuySkin(int skinId)
{
    if (skinId < 0 || skinId >= static_cast<int>(skins.size())) return false;
    // An owned skin skips the payment, so choosing it again costs nothing.
    if (!IsOwned(skinId))
    {
        Data::ResourceObject* coins = Data::ResourceManager::Find(PrefKeys::Coins);
        // Consume both checks and takes the coins, so ownership is written only after it succeeds.
        if (!coins || !coins->Consume(kSkinPrice))
        {
            // Short of coins: the skin shakes and nothing changes.
            const SkinItem& skin = skins[static_cast<size_t>(skinId)];
            engine::Transform* target = skin.button ? skin.button->transform() : nullptr;
            if (!target && skin.outline) target = skin.outline->transform();
            if (target)
            {
                // A shake still running is ended first, so quick repeated presses do not start a
                // new shake from a displaced position.
                engine::TweenManager::Complete(target);
                engine::Tween::ShakePosition(target, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                             kShakeRandomness, false, true);
            }
            return false;
        }
        PlayerPrefs::SetInt(PrefKeys::SkinKey(skinId), 1);
        PlayCoinsSpent();
    }
    PlayerPrefs::SetInt(PrefKeys::CurrentSkin, skinId);
    // One save covers both the ownership and the choice, and it is made at once rather than left
    // for the application's exit.
    PlayerPrefs::Save();
    SetupSkins();
    return true;
}

void Profile::SkinPressed(int skinId)
{
    if (IsClosing() || skinId < 0 || skinId >= static_cast<int>(skins.size())) return;
    const Data::ResourceObject* coins = Data::ResourceManager::Find(PrefKeys::Coins);
    // The question is asked only when a yes can lead to a purchase. With too few coins for the
    // price of 80, BuySkin is called just so that its Consume fails and the skin shakes.
    if (IsOwned(skinId) || !coins || !coins->IsEnough(kSkinPrice))
    {
        BuySkin(skinId);
        return;
    }
    const std::string question = Localization::PlaceholderManager::Fill(
        Localization::LocalizationManager::GetText("CONFIRM_BUY_SKIN", "Buy this skin for {price} coins?"),
        "price", std::to_string(kSkinPrice));
    // The popup may be gone by the time the answer comes, hence the weak reference. BuySkin checks
    // ownership and coins again, since they may have changed while the question was open.
    engine::WeakRef<Profile> self(this);
    Confirmation::AskText(question,
                          [self, skinId](bool yes)
                          {
                              if (Profile* p = self.Get(); p && yes) p->BuySkin(skinId);
                          });
}

void Profile::PlayCoinsSpent()
{
    // Without a coinRoot the coins start at the popup's own centre.
    engine::Transform* root = coinRoot.Get();
    ShowCoinsSpendFX(Utils::TransformUtils::WorldCentre(root ? root : transform()));
}

std::string Profile::ShareText()
{
    const System::GameManager* manager = System::GameManager::instance();
    // Without a manager or its settings the link is empty, and the text simply ends after the last
    // label.
    const std::string link = manager && manager->GameSettings ? manager->GameSettings->storePageUrl : "";
    std::string text = "آمار من در بازی Tessel:" + std::string(23, ' ') + "\n" + " رکورد امتیازی : ";
    text += std::to_string(PlayerPrefs::GetInt(PrefKeys::HighScore, 0));
    text += "\n رکورد زمانی : ";
    text += std::to_string(PlayerPrefs::GetInt(PrefKeys::ThreeDScore, 0));
    text += "\n بیشترین کمبو : ";
    text += std::to_string(PlayerPrefs::GetInt(PrefKeys::Combo, 0));
    text += "\nبازی رو از لینک زیر دانلود کن :" + std::string(25, ' ') + "\n";
    text += link;
    return text;
}

void Profile::ShareScreen()
{
    engine::Share& share = engine::Services::share();
    if (!share.IsSupported())
    {
        engine::Log::Info("Sharing is not available here");
        return;
    }
    share.ShareTexts({ShareText()}, [](bool) {});
}

void Profile::DumpState(nlohmann::json& state) const
{
    PopupWithCurrencyLabel::DumpState(state);
    state["currentSkin"] = PlayerPrefs::GetInt(PrefKeys::CurrentSkin, 0);
    // The position is the skin number: with skins 0 and 2 owned out of three, this gives [true,
    // false, true].
    auto owned = nlohmann::json::array();
    for (size_t i = 0; i < skins.size(); ++i)
        owned.push_back(IsOwned(static_cast<int>(i)));
    state["ownedSkins"] = owned;
}
} // namespace Tessel::Scripts::Popups
