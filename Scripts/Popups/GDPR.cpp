/*
 * Records the player's consent choice and closes. Accept and decline both save the setting, set
 * `result` and then close, in that order; the privacy button leaves the popup open and stores
 * nothing.
 */
#include "Scripts/Popups/GDPR.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/services/OpenUrl.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tessel::Scripts::Popups
{
void GDPR::Awake()
{
    Popup::Awake();
    // The close button declines: it stores the choice as well as closing.
    if (GUI::CustomButton* close = closeButton.Get())
    {
        // This has to follow Popup::Awake: it clears the listeners attached to the button so far,
        // leaving OnUserClickCancel to do the closing.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { OnUserClickCancel(); });
    }
    if (GUI::CustomButton* b = acceptButton.Get()) b->onClick.AddListener([this] { OnUserClickAccept(); });
    if (GUI::CustomButton* b = privacyButton.Get())
        b->onClick.AddListener([this] { OnUserClickPrivacyPolicy(); });
}

void GDPR::OnUserClickAccept()
{
    // Once the popup is closing, a late tap on the other button cannot overwrite the stored
    // choice.
    if (IsClosing()) return;
    engine::PlayerPrefs::SetInt(System::PrefKeys::Npa, 0);
    engine::PlayerPrefs::Save();
    result = Enums::EPopupResult::Yes;
    Close();
}

void GDPR::OnUserClickCancel()
{
    if (IsClosing()) return;
    engine::PlayerPrefs::SetInt(System::PrefKeys::Npa, 1);
    engine::PlayerPrefs::Save();
    result = Enums::EPopupResult::No;
    Close();
}

void GDPR::OnUserClickPrivacyPolicy()
{
    const System::GameManager* manager = System::GameManager::instance();
    const std::string address =
        manager && manager->GameSettings ? manager->GameSettings->privacyPolicyUrl : "";
    // No game manager, no settings and an empty setting all end up here as an empty address.
    if (address.empty())
    {
        engine::Log::Warning("No privacy policy address in the game settings");
        return;
    }
    // The browser gets web addresses only; the check refuses anything else with a warning.
    engine::Services::openUrl().Open(address);
}
} // namespace Tessel::Scripts::Popups
