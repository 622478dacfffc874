#pragma once
#include "Scripts/GUI/Labels/TargetPanelBase.h"
#include <functional>

namespace Tessel::Scripts::Popups
{
class Popup;
}

namespace Tessel::Scripts::GUI::Labels
{
// The level's targets inside a popup: copies of the game's entries, checked once the level is won, that
// pop in one after another.
class TargetPanelInPopup : public TargetPanelBase
{
public:
    static constexpr float kShownScale = 1.5f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kPopStagger = 0.01f;

    engine::WeakRef<Popups::Popup> _popup;
    bool animate = true;
    std::function<void()> OnAnimationComplete;

    void ShowTargets();
    // Pops the copies in; reports completion once the last is in, and at once when there is nothing to pop.
    void AnimateTargets();

protected:
    void OnEnableInternal() override;
};
} // namespace Tessel::Scripts::GUI::Labels
