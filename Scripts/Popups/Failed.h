#pragma once
#include "Scripts/Popups/Popup.h"

namespace engine
{
class Text;
}

namespace Tessel::Scripts::Popups
{
// The card over a lost board: the final score with Retry and Menu. Menu is its close button, so the back key
// leaves to the menu as well.
class Failed : public Popup
{
public:
    engine::WeakRef<engine::Text> scoreText;
    engine::WeakRef<engine::Text> bestText;
    engine::WeakRef<GUI::CustomButton> retryButton;

    void Retry();
    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;
};
} // namespace Tessel::Scripts::Popups
