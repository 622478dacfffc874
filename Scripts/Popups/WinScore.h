#pragma once
#include "Scripts/Popups/Win.h"
#include <memory>

namespace Tessel::Scripts::LevelsData
{
class TargetScriptable;
}

namespace Tessel::Scripts::Popups
{
// The won score level's card: the final score as the score bar counted it.
class WinScore : public Win
{
public:
    engine::WeakRef<engine::Text> scoreText;
    std::shared_ptr<LevelsData::TargetScriptable> scoreTarget;

protected:
    void Start() override;
};
} // namespace Tessel::Scripts::Popups
