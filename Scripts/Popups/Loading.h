#pragma once
#include "Scripts/Popups/Popup.h"

namespace Tessel::Scripts::Popups
{
// A wait over the screen: it closes silently and stays in sight when another popup opens above it.
class Loading : public Popup
{
public:
    void CloseAnimationSound() override {}
    void Hide() override {}
};
} // namespace Tessel::Scripts::Popups
