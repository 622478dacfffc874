#pragma once
// The game's own scene, built by its shipped builders. Preferences live in memory, content is the shipped
// one, and the clock is fixed.
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/GameScene.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/MainMenu.h"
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

    Tessel::Scripts::GameSceneObjects objects;
    GameManager* manager = nullptr;
    StateManager* states = nullptr;
    SceneLoader* loader = nullptr;
    Tessel::Scripts::Popups::MainMenu* menu = nullptr;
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
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::System::Clock::Set(kToday);
        engine::Input::Install();
    }

    // Builds the shipped scene; `dailyBonusEnabled` is the daily bonus switch of the settings the manager is
    // given.
    void Build(bool dailyBonusEnabled = true)
    {
        Tessel::Scripts::GameScene::RegisterContent();
        engine::ConstructionScope scope;
        objects = Tessel::Scripts::GameScene::BuildObjects();
        manager = objects.managers.gameManager;
        manager->dailyBonusSettings = std::make_shared<Tessel::Scripts::Settings::DailyBonusSettings>();
        manager->dailyBonusSettings->dailyBonusEnabled = dailyBonusEnabled;
        states = objects.managers.states;
        loader = objects.managers.loader;
        menuGroup = objects.mainMenu.group;
        menu = objects.mainMenu.panel;
        classicButton = menu->classicMode.Get();
        adventureButton = menu->adventureMode.Get();
        timedButton = menu->timedMode.Get();
        mapGroup = objects.map;
        board = objects.game.board.group;
        decor2D = objects.game.decor2D;
        decor3D = objects.game.decor3D;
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
