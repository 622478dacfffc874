#pragma once
#include "Scripts/Popups/Popup.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The card over a lost board with Retry and the way out. The way out is its close button (to the map in
// Adventure, to the menu in Classic and Timed), so the back key leaves as well.
class Failed : public Popup
{
public:
    // Optional: reads "Time's up!" when a Timed game ran out of time.
    engine::WeakRef<engine::Text> titleText;
    engine::WeakRef<GUI::CustomButton> retryButton;

    void Retry();
    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
