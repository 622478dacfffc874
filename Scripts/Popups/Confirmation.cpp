#include "Scripts/Popups/Confirmation.h"
#include "Scripts/GUI/CustomButton.h"

namespace Tessel::Scripts::Popups
{
void Confirmation::Awake()
{
    Popup::Awake();
    if (GUI::CustomButton* close = closeButton.Get())
    {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { No(); });
    }
    if (GUI::CustomButton* b = yesButton.Get()) b->onClick.AddListener([this] { Yes(); });
}

void Confirmation::Yes()
{
    if (IsClosing()) return;
    StopInteration();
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
