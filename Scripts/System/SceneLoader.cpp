/*
 * Switches screens by storing what the next screen needs and then setting the current state on
 * StateManager. The game entries work in a fixed order: mode, level, screen, so both are already
 * in GameDataManager when the state changes. Start separately announces a scene through static
 * fields that outlive a single loader, and ResetStatics clears them.
 */
#include "Scripts/System/SceneLoader.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Scene.h"

namespace Tessel::Scripts::System
{
using Enums::EGameMode;
using Enums::EScreenStates;
using Gameplay::Managers::StateManager;

namespace
{
void Show(EScreenStates state)
{
    // Without a StateManager the switch is skipped, but a mode or level stored just before it
    // stays stored.
    if (StateManager* states = StateManager::instance()) states->SetCurrentState(state);
}

// A level that cannot be found leaves the cache empty; the game screen reports it.
void Cache(std::string_view path)
{
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>(path));
}
} // namespace

void SceneLoader::ResetStatics()
{
    OnSceneLoadedCallback.Clear();
    _lastScene = nullptr;
    _lastWitness.Reset();
}

namespace
{
[[maybe_unused]] const bool g_registered =
    engine::GlobalState::Register("scene loader", [] { SceneLoader::ResetStatics(); });
}

void SceneLoader::Start()
{
    engine::Scene* active = engine::Scene::Active();
    // A second loader starting in the same scene stays silent while the recorded one lives. Once
    // that one is gone the witness reads empty, so even an equal address counts as new.
    if (active != _lastScene || !_lastWitness)
    {
        _lastScene = active;
        _lastWitness.Reset(this);
        OnSceneLoadedCallback.Invoke(active);
    }
}

void SceneLoader::GoMain()
{
    Show(EScreenStates::MainMenu);
}

void SceneLoader::StartMapScene()
{
    Show(EScreenStates::Map);
}

void SceneLoader::StartGameSceneClassic()
{
    GameDataManager::SetGameMode(EGameMode::Classic);
    Cache(GameDataManager::ClassicLevelPath);
    Show(EScreenStates::Game);
}

void SceneLoader::StartGameSceneTimed()
{
    GameDataManager::SetGameMode(EGameMode::Timed);
    Cache(GameDataManager::TimedLevelPath);
    Show(EScreenStates::Game);
}

void SceneLoader::StartGameScene(int levelNumber)
{
    GameDataManager::SetGameMode(EGameMode::Adventure);
    const int number = levelNumber <= 0 ? GameDataManager::GetLevelNum() : levelNumber;
    Cache(GameDataManager::LevelPath(number));
    Show(EScreenStates::Game);
}
} // namespace Tessel::Scripts::System
