#pragma once
#include "Scripts/LevelsData/LevelStateHandler.h"

namespace Tessel::Scripts::LevelsData
{
// As Classic, but a game whose time ran out is over at once, and a continued one resumes its countdown from
// the whole seconds it had left. A win stops the countdown first.
class TimedLevelStateHandler : public LevelStateHandler
{
public:
    void HandlePreFailed(LevelManager& levelManager) override;
    void HandlePreWin(LevelManager& levelManager) override;
};
} // namespace Tessel::Scripts::LevelsData
