#pragma once
#include "Scripts/LevelsData/LevelStateHandler.h"

namespace Tessel::Scripts::LevelsData
{
// As Classic; a continued level with a countdown gets its time back (the bonus when it had run out).
class AdventureLevelStateHandler : public LevelStateHandler
{
public:
    void HandlePreFailed(LevelManager& levelManager) override;
};
} // namespace Tessel::Scripts::LevelsData
