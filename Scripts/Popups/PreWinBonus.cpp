/*
 * Runs the goals' animation before the message and the coins; without a panel those steps start at
 * once.
 */
#include "Scripts/Popups/PreWinBonus.h"
#include "Scripts/GUI/Labels/TargetPanelInPopup.h"

namespace Tessel::Scripts::Popups
{
void PreWinBonus::AfterShowAnimation()
{
    GUI::Labels::TargetPanelInPopup* panel = targetPanel.Get();
    if (!panel)
    {
        AfterShowSteps();
        return;
    }
    const engine::WeakRef<PreWinBonus> self(this);
    // Set before the animation starts, and through a weak reference because the popup may be gone
    // when it ends.
    panel->OnAnimationComplete = [self]
    {
        if (PreWinBonus* popup = self.Get()) popup->OnAnimationComplete();
    };
    panel->AnimateTargets();
}

void PreWinBonus::OnAnimationComplete()
{
    if (GUI::Labels::TargetPanelInPopup* panel = targetPanel.Get()) panel->OnAnimationComplete = nullptr;
    AfterShowSteps();
}
} // namespace Tessel::Scripts::Popups
