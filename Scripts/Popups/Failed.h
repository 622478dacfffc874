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
    engine::WeakRef<engine::Text> titleText;
    engine::WeakRef<engine::Text> scoreText;
    engine::WeakRef<engine::Text> bestText;
    engine::WeakRef<GUI::CustomButton> retryButton;

    void Retry();
    // This game beat the best of before it: the best line reads "New best!".
    bool IsNewBest() const { return _newBest; }
    void AfterShowAnimation() override;
    void DumpState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    bool _newBest = false;
};
} // namespace Tessel::Scripts::Popups
