#pragma once
#include "Scripts/Popups/Popup.h"
#include "engine/core/Math.h"

namespace Tessel::Scripts::Popups
{
class UIPanel;

// A popup about coins (a price, a reward): while it is open the coin counter shows over the fader, so the
// player sees the balance the popup changes.
class PopupWithCurrencyLabel : public Popup
{
public:
    // The coin-spending effect's template.
    static constexpr const char* kCoinsSpendFxPath = "FX/CoinsSpendFX";

    void AfterShowAnimation() override;
    void Close() override;
    void CloseInstant() override;
    // The coin-spending sound and effect at `position` (world), under the popup's parent.
    void ShowCoinsSpendFX(const engine::Vector3& position);

    UIPanel* panel() const { return _panel.Get(); }

private:
    void HidePanel();
    engine::WeakRef<UIPanel> _panel;
};
} // namespace Tessel::Scripts::Popups
