#pragma once
#include "Scripts/Popups/PopupWithCurrencyLabel.h"

namespace Tessel::Scripts::Popups
{
// "Leave the game?" over the main menu: Yes ends the application, the close button only closes.
class Quit : public PopupWithCurrencyLabel
{
public:
    engine::WeakRef<GUI::CustomButton> yes;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
