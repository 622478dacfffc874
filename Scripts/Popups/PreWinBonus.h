#pragma once
#include "Scripts/Popups/PreWin.h"

namespace Tessel::Scripts::GUI::Labels
{
class TargetPanelInPopup;
}

namespace Tessel::Scripts::Popups
{
// The pre-win banner of a bonus level: the met goals pop in, then the message and the coins.
class PreWinBonus : public PreWin
{
public:
    engine::WeakRef<GUI::Labels::TargetPanelInPopup> targetPanel;

    void AfterShowAnimation() override;
    void OnAnimationComplete();
};
} // namespace Tessel::Scripts::Popups
