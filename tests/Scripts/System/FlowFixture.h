#pragma once
// A scene laid out as the game's: the managers, the main-menu group with its mode buttons, the map, and a
// board shared by the 2D and the 3D game groups, each with a decor object of its own. Preferences live in
// memory, content is the shipped one, and the clock is fixed.
#include "Scripts/GUI/MainMenuPanel.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/BackHandler.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include <chrono>

class FlowFixture : public EngineFixture
{
protected:
    using GameManager = Tessel::Scripts::System::GameManager;
    using StateManager = Tessel::Scripts::Gameplay::Managers::StateManager;
    using SceneLoader = Tessel::Scripts::System::SceneLoader;
    using EScreenStates = Tessel::Scripts::Enums::EScreenStates;
    using EGameMode = Tessel::Scripts::Enums::EGameMode;

    static constexpr std::chrono::year_month_day kToday{std::chrono::year{2026}, std::chrono::month{3},
                                                        std::chrono::day{10}};

    GameManager* manager = nullptr;
    StateManager* states = nullptr;
    SceneLoader* loader = nullptr;
    Tessel::Scripts::GUI::MainMenuPanel* menu = nullptr;
    engine::GameObject* menuGroup = nullptr;
    engine::GameObject* mapGroup = nullptr;
    engine::GameObject* board = nullptr;
    engine::GameObject* decor2D = nullptr;
    engine::GameObject* decor3D = nullptr;
    engine::Button* classicButton = nullptr;
    engine::Button* adventureButton = nullptr;
    engine::Button* timedButton = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::AssetDatabase::Reset();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
        Tessel::Scripts::System::EventManager::Reset();
        Tessel::Scripts::System::GameDataManager::SetLevel(nullptr);
        Tessel::Scripts::System::Clock::Set(kToday);
        engine::Input::Reset();
        engine::Input::Install();
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        Tessel::Scripts::System::Clock::Reset();
        Tessel::Scripts::System::GameDataManager::SetLevel(nullptr);
        engine::AssetDatabase::Reset();
        engine::Input::Reset();
    }

    // Builds the scene; `enabled` is the daily bonus switch of the settings the manager is given.
    void Build(bool dailyBonusEnabled = true)
    {
        engine::ConstructionScope scope;
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        manager = managers->AddComponent<GameManager>();
        manager->dailyBonusSettings = std::make_shared<Tessel::Scripts::Settings::DailyBonusSettings>();
        manager->dailyBonusSettings->dailyBonusEnabled = dailyBonusEnabled;
        manager->GameSettings = std::make_shared<Tessel::Scripts::Settings::GameSettings>();
        manager->GameSettings->enableTimedMode = true;
        states = managers->AddComponent<StateManager>();
        loader = managers->AddComponent<SceneLoader>();
        managers->AddComponent<Tessel::Scripts::System::BackHandler>();

        menuGroup = engine::GameObject::CreateWith<engine::RectTransform>("MainMenu");
        menu = menuGroup->AddComponent<Tessel::Scripts::GUI::MainMenuPanel>();
        menu->group.Reset(menuGroup->AddComponent<engine::CanvasGroup>());
        classicButton = AddButton("Classic");
        adventureButton = AddButton("Adventure");
        timedButton = AddButton("Timed");
        menu->classicMode.Reset(classicButton);
        menu->adventureMode.Reset(adventureButton);
        menu->timedMode.Reset(timedButton);

        mapGroup = engine::GameObject::Create("Map");
        board = engine::GameObject::Create("Board");
        decor2D = engine::GameObject::Create("Game");
        decor3D = engine::GameObject::Create("Game3D");
        for (engine::GameObject* go : {mapGroup, board, decor2D, decor3D})
            go->SetActive(false);
        states->mainMenus = {engine::WeakRef<engine::GameObject>(menuGroup)};
        states->maps = {engine::WeakRef<engine::GameObject>(mapGroup)};
        states->games = {engine::WeakRef<engine::GameObject>(board),
                         engine::WeakRef<engine::GameObject>(decor2D)};
        states->games3D = {engine::WeakRef<engine::GameObject>(board),
                           engine::WeakRef<engine::GameObject>(decor3D)};
    }

    engine::Button* AddButton(const char* name)
    {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, menuGroup)
            ->AddComponent<engine::Button>();
    }

    // Lets the menu's show animation end.
    void ShowMenu() { Frames(30); }

    // Marks the bonus as taken today, so the mode buttons are free from the start.
    static void BonusTakenToday()
    {
        engine::PlayerPrefs::SetString(
            "DailyBonusDay", Tessel::Scripts::System::Clock::FormatDate(std::chrono::sys_days{kToday}));
    }

    std::string LevelPath() const
    {
        auto level = Tessel::Scripts::System::GameDataManager::GetLevel();
        return level ? level->path() : std::string("<none>");
    }

    bool Active(engine::GameObject* go) const { return go->activeSelf(); }
};

// The scene built and one frame run, with today's bonus already taken so the mode buttons are free.
class BuiltFlowFixture : public FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        BonusTakenToday();
        Build();
        Frames(1);
    }
};
