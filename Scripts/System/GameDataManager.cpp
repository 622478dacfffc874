/*
 * Keeps the chosen mode and the Adventure level number in PlayerPrefs, and one level asset in a
 * process-wide cache. GetLevel fills an empty cache from the stored mode and number, while
 * SetLevel replaces its content. Changing the mode or the number does not touch the cache: a new
 * choice shows once SetLevel is given the new level, or null to make GetLevel load again.
 */
#include "Scripts/System/GameDataManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/PrefKeys.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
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
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("level cache", [] { level.reset(); });
    return level;
}
} // namespace

std::string GameDataManager::LevelPath(int levelNumber)
{
    return std::string(LevelsFolder) + "/Level_" + std::to_string(levelNumber);
}

int GameDataManager::GetLevelNum()
{
    return PlayerPrefs::GetInt(PrefKeys::Level, 1);
}

void GameDataManager::UnlockLevel(int currentLevel)
{
    // Progress only rises here: with 7 stored, unlocking 5 writes nothing.
    if (GetLevelNum() < currentLevel)
    {
        PlayerPrefs::SetInt(PrefKeys::Level, currentLevel);
        PlayerPrefs::Save();
    }
}

std::shared_ptr<LevelsData::Level> GameDataManager::GetLevel()
{
    if (!Cached())
        Cached() = GetGameMode() != Enums::EGameMode::Classic
                       ? engine::AssetDatabase::Load<LevelsData::Level>(LevelPath(GetLevelNum()))
                       : engine::AssetDatabase::Load<LevelsData::Level>(ClassicLevelPath);
    return Cached();
}

void GameDataManager::SetLevel(std::shared_ptr<LevelsData::Level> level)
{
    Cached() = std::move(level);
}

Enums::EGameMode GameDataManager::GetGameMode()
{
    const int stored = PlayerPrefs::GetInt(PrefKeys::GameMode, 0);
    // The cast accepts any integer, so the switch lets through only the named modes and the rest
    // reach the warning below.
    const auto mode = static_cast<Enums::EGameMode>(stored);
    switch (mode)
    {
    case Enums::EGameMode::Classic:
    case Enums::EGameMode::Adventure:
    case Enums::EGameMode::Timed:
        return mode;
    }
    // A value no build ever wrote (an edited store): every switch over the mode would fall through.
    engine::Log::Warning("The stored game mode " + std::to_string(stored) +
                         " is not a game mode; playing Classic");
    return Enums::EGameMode::Classic;
}

void GameDataManager::SetGameMode(Enums::EGameMode gameMode)
{
    PlayerPrefs::SetInt(PrefKeys::GameMode, static_cast<int>(gameMode));
    PlayerPrefs::Save();
}

int GameDataManager::LevelCount()
{
    return static_cast<int>(engine::AssetDatabase::List(LevelsFolder).size());
}

bool GameDataManager::HasMoreLevels()
{
    // With 10 level assets, level 9 has a next one and level 10 does not.
    return GetLevelNum() < LevelCount();
}

void GameDataManager::SetAllLevelsCompleted()
{
    // Stores the last level's number, after which HasMoreLevels answers false.
    PlayerPrefs::SetInt(PrefKeys::Level, LevelCount());
    PlayerPrefs::Save();
}

void GameDataManager::ClearPlayerProgress()
{
    // Without the key GetLevelNum falls back to 1. The game mode and the cached level stay as they
    // are.
    PlayerPrefs::DeleteKey(PrefKeys::Level);
    PlayerPrefs::Save();
}
} // namespace Tessel::Scripts::System
