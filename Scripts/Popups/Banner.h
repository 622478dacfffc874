#pragma once
#include "Scripts/Popups/Popup.h"

namespace Tessel::Scripts::Popups
{
// A popup that closes itself a second after it has appeared.
class Banner : public Popup
{
public:
    static constexpr float kStaySeconds = 1.0f;

    void AfterShowAnimation() override;
};
} // namespace Tessel::Scripts::Popups
