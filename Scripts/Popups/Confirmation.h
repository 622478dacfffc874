#pragma once
#include "Scripts/Popups/Popup.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// A yes-or-no question: the opener's close callback hears Yes from the yes button and No from the close
// button (and the back key).
class Confirmation : public Popup
{
public:
    engine::WeakRef<GUI::CustomButton> yesButton;
    engine::WeakRef<engine::Text> question;

    void Yes();
    void No();

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
