/*
 * Starts the closing delay once the show animation has ended, holding the banner weakly because it
 * may be gone before the delay runs out.
 */
#include "Scripts/Popups/Banner.h"
#include "engine/routine/DelayedCall.h"

namespace Tessel::Scripts::Popups
{
void Banner::AfterShowAnimation()
{
    Popup::AfterShowAnimation();
    if (IsClosing()) return;
    const engine::WeakRef<Banner> self(this);
    engine::DelayedCall::Run(
        kStaySeconds,
        [self]
        {
            if (Banner* banner = self.Get()) banner->Close();
        },
        this);
}
} // namespace Tessel::Scripts::Popups
