#include "Scripts/System/GameDataManager.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/prefs/PlayerPrefs.h"
#include <string>

namespace Tessel::Scripts::System
{
using engine::PlayerPrefs;

namespace
{
std::shared_ptr<LevelsData::Level>& Cached()
{
    static std::shared_ptr<LevelsData::Level> level;
    return level;
}
} // namespace

int GameDataManager::GetLevelNum() { return PlayerPrefs::GetInt("Level", 1); }

void GameDataManager::UnlockLevel(int currentLevel)
{
    if (GetLevelNum() < currentLevel)
    {
        PlayerPrefs::SetInt("Level", currentLevel);
        PlayerPrefs::Save();
    }
}

std::shared_ptr<LevelsData::Level> GameDataManager::GetLevel()
{
    if (!Cached())
        Cached() = GetGameMode() != Enums::EGameMode::Classic
                       ? engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_" + std::to_string(GetLevelNum()))
                       : engine::AssetDatabase::Load<LevelsData::Level>("Misc/ClassicLevel");
    return Cached();
}

void GameDataManager::SetLevel(std::shared_ptr<LevelsData::Level> level) { Cached() = std::move(level); }

Enums::EGameMode GameDataManager::GetGameMode()
{
    return static_cast<Enums::EGameMode>(PlayerPrefs::GetInt("GameMode", 0));
}

void GameDataManager::SetGameMode(Enums::EGameMode gameMode)
{
    PlayerPrefs::SetInt("GameMode", static_cast<int>(gameMode));
    PlayerPrefs::Save();
}

int GameDataManager::LevelCount() { return static_cast<int>(engine::AssetDatabase::List("Levels").size()); }

bool GameDataManager::HasMoreLevels() { return GetLevelNum() < LevelCount(); }

void GameDataManager::SetAllLevelsCompleted()
{
    PlayerPrefs::SetInt("Level", LevelCount());
    PlayerPrefs::Save();
}

void GameDataManager::ClearPlayerProgress()
{
    PlayerPrefs::DeleteKey("Level");
    PlayerPrefs::Save();
}
} // namespace Tessel::Scripts::System
