#pragma once
#include "Scripts/Popups/Popup.h"

namespace Tessel::Scripts::Popups
{
// The consent notice: accepting stores 0 under "npa" (personalised offers allowed), declining 1; the third
// button opens the privacy policy in the browser.
class GDPR : public Popup
{
public:
    engine::WeakRef<GUI::CustomButton> acceptButton;
    engine::WeakRef<GUI::CustomButton> privacyButton;

    void OnUserClickAccept();
    void OnUserClickCancel();
    void OnUserClickPrivacyPolicy();

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
