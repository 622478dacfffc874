#pragma once
#include "Scripts/Enums/EGameMode.h"
#include <memory>

namespace Tessel::Scripts::LevelsData
{
class Level;
}

namespace Tessel::Scripts::System
{
// The chosen mode, the Adventure progress and the cached level to play, kept in the preferences store.
class GameDataManager
{
public:
    static int GetLevelNum();
    static void UnlockLevel(int currentLevel);
    static std::shared_ptr<LevelsData::Level> GetLevel();
    static void SetLevel(std::shared_ptr<LevelsData::Level> level);
    static Enums::EGameMode GetGameMode();
    static void SetGameMode(Enums::EGameMode gameMode);
    static bool HasMoreLevels();
    static int LevelCount();
    static void SetAllLevelsCompleted();
    static void ClearPlayerProgress();
};
} // namespace Tessel::Scripts::System
