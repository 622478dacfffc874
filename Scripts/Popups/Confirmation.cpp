/*
 * Turns two buttons into one yes-or-no answer. Each button stores its result and closes the popup,
 * and the callback given to ShowPopup by AskText translates that result into the bool the asker
 * receives.
 */
#include "Scripts/Popups/Confirmation.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/MenuManager.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::Popups
{
void Confirmation::Awake()
{
    Popup::Awake();
    if (GUI::CustomButton* close = closeButton.Get())
    {
        // Clears the listeners already on the close button, so that a click goes through No and
        // sets a result.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { No(); });
    }
    if (GUI::CustomButton* b = yesButton.Get()) b->onClick.AddListener([this] { Yes(); });
}

void Confirmation::SetQuestion(const std::string& text)
{
    if (engine::Text* t = question.Get()) t->SetText(text);
}

Confirmation* Confirmation::Ask(std::string_view key, std::string_view fallback,
                                std::function<void(bool)> answer)
{
    return AskText(Localization::LocalizationManager::GetText(key, fallback), std::move(answer));
}

Confirmation* Confirmation::AskText(const std::string& text, std::function<void(bool)> answer)
{
    MenuManager* menu = MenuManager::instance();
    Confirmation* popup =
        menu ? menu->ShowPopup<Confirmation>({},
                                             [answer](Enums::EPopupResult result)
                                             {
                                                 if (answer) answer(result == Enums::EPopupResult::Yes);
                                             })
             : nullptr;
    if (!popup)
    {
        if (answer) answer(true);
        return nullptr;
    }
    popup->SetQuestion(text);
    return popup;
}

void Confirmation::Yes()
{
    // Once closing has begun, a second click can't replace the result already chosen.
    if (IsClosing()) return;
    StopInteration();
    // Set before Close, so the result is in place when closing begins.
    result = Enums::EPopupResult::Yes;
    Close();
}

void Confirmation::No()
{
    if (IsClosing()) return;
    StopInteration();
    result = Enums::EPopupResult::No;
    Close();
}
} // namespace Tessel::Scripts::Popups
