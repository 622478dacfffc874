#pragma once
#include "Scripts/LevelsData/LevelStateHandler.h"

namespace Tessel::Scripts::LevelsData
{
// A loss fills the board, then offers to continue with a fresh tray.
class ClassicLevelStateHandler : public LevelStateHandler
{
public:
    void HandlePreFailed(LevelManager& levelManager) override;
};
} // namespace Tessel::Scripts::LevelsData
