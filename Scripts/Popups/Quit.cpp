/*
 * Wires the Yes button so that a press first records the Yes result and then requests the end of
 * the application.
 */
#include "Scripts/Popups/Quit.h"
#include "Scripts/GUI/CustomButton.h"
#include "engine/platform/services/ApplicationQuit.h"

namespace Tessel::Scripts::Popups
{
void Quit::Awake()
{
    PopupWithCurrencyLabel::Awake();
    if (GUI::CustomButton* b = yes.Get())
        b->onClick.AddListener(
            [this]
            {
                result = Enums::EPopupResult::Yes;
                engine::ApplicationQuit::Request();
            });
}
} // namespace Tessel::Scripts::Popups
