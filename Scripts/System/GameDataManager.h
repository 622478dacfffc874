#pragma once
#include "Scripts/Enums/EGameMode.h"
#include <memory>
#include <string>
#include <string_view>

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
    static constexpr std::string_view LevelsFolder = "Levels";
    static constexpr std::string_view ClassicLevelPath = "Misc/ClassicLevel";
    static constexpr std::string_view TimedLevelPath = "Misc/TimeLevel";
    // "Levels/Level_" + n; Adventure levels count from 1.
    static std::string LevelPath(int levelNumber);

    static int GetLevelNum();
    static void UnlockLevel(int currentLevel);
    static std::shared_ptr<LevelsData::Level> GetLevel();
    static void SetLevel(std::shared_ptr<LevelsData::Level> level);
    static Enums::EGameMode GetGameMode();
    static void SetGameMode(Enums::EGameMode gameMode);
    static bool HasMoreLevels();
    // The number of Adventure level assets under "Levels".
    static int LevelCount();
    static void SetAllLevelsCompleted();
    static void ClearPlayerProgress();
};
} // namespace Tessel::Scripts::System
