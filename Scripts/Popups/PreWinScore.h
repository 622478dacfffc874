#pragma once
#include "Scripts/Popups/PreWin.h"
#include <memory>

namespace engine
{
class Routine;
}
namespace Tessel::Scripts::GUI::Labels
{
class TargetScoreGUIElement;
}
namespace Tessel::Scripts::LevelsData
{
class TargetScriptable;
}

namespace Tessel::Scripts::Popups
{
// The pre-win banner of a score level: its own bar fills up to the final score, then the message and the
// coins, and it closes half a second later.
class PreWinScore : public PreWin
{
public:
    static constexpr float kBarSeconds = 1.0f;
    static constexpr float kStartWait = 0.3f;
    static constexpr float kCloseWait = 0.5f;

    std::shared_ptr<LevelsData::TargetScriptable> scoreTarget;
    engine::WeakRef<GUI::Labels::TargetScoreGUIElement> scoreSlider;
    bool animationCompleted = false;

    void AfterShowAnimation() override;
    engine::Routine AnimateWithDelay(int finalScore);

protected:
    void Awake() override;

private:
    int _finalScore = -1;
};
} // namespace Tessel::Scripts::Popups
