// The screens and the operations that move between them.
#include "Scripts/Enums/EGameEvent.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/Scripts/System/FlowFixture.h"
#include <functional>
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;
using Enums::EGameMode;
using Enums::EScreenStates;
using System::GameDataManager;

using ScreenFlowTest = BuiltFlowFixture;

// The groups are checked along with the state, since the state alone would not show that a group
// was left switched on.
TEST_F(ScreenFlowTest, StartsOnTheMainMenuWithOnlyItsGroupActive)
{
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    EXPECT_TRUE(Active(menuGroup));
    EXPECT_FALSE(Active(mapGroup));
    EXPECT_FALSE(Active(board));
    EXPECT_FALSE(manager->blockButtons);
}

// Nothing is called here, so the values must have been set while the fixture was being built.
TEST_F(ScreenFlowTest, StartUpAsksForTheFrameRateAndTweenRoom)
{
    EXPECT_EQ(engine::FrameLoop::targetFrameRate(), 60);
    EXPECT_EQ(engine::TweenManager::tweenCapacity(), 1250);
    EXPECT_EQ(engine::TweenManager::sequenceCapacity(), 512);
}

// One row of the table: steps to run on a freshly built fixture, then the screen, mode and level
// they must lead to.
struct FlowCase
{
    const char* name;
    // Takes the base fixture because ScreenFlowTable is declared further down; T() casts it back.
    std::function<void(FlowFixture&)> steps;
    EScreenStates screen;
    // The mode still stored after the steps. A row that returns to the menu expects the mode of
    // the game it left, such as Timed.
    Enums::EGameMode mode;
    const char* level; // the cached level's path, or nullptr to skip
};

// The steps are free lambdas, not members of the fixture, so they reach its objects through these
// public getters.
class ScreenFlowTable : public ScreenFlowTest, public ::testing::WithParamInterface<FlowCase>
{
public:
    GameManager* Manager() { return manager; }
    engine::Button* Classic() { return classicButton; }
    engine::Button* Adventure() { return adventureButton; }
    engine::Button* Timed() { return timedButton; }
    SceneLoader* Loader() { return loader; }
};

namespace
{
// The cast is unchecked. It holds because the one caller of the steps,
// EndsOnTheExpectedScreenAndMode, passes a ScreenFlowTable; running them on any other fixture
// would be undefined behaviour.
ScreenFlowTable& T(FlowFixture& f)
{
    return static_cast<ScreenFlowTable&>(f);
}
} // namespace

// Each group check compares two booleans, so every row also proves that the other groups are off:
// a row ending on Map needs mapGroup active and both menuGroup and board inactive.
TEST_P(ScreenFlowTable, EndsOnTheExpectedScreenAndMode)
{
    const FlowCase& c = GetParam();
    c.steps(*this);
    EXPECT_EQ(states->CurrentState(), c.screen);
    EXPECT_EQ(GameDataManager::GetGameMode(), c.mode);
    EXPECT_EQ(Active(menuGroup), c.screen == EScreenStates::MainMenu);
    EXPECT_EQ(Active(mapGroup), c.screen == EScreenStates::Map);
    EXPECT_EQ(Active(board), c.screen == EScreenStates::Game);
    if (c.level)
    {
        EXPECT_EQ(LevelPath(), c.level);
    }
}

// The last argument turns a row's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flow, ScreenFlowTable,
    ::testing::Values(FlowCase{"ClassicButtonOpensTheGame", [](FlowFixture& f) { T(f).Classic()->Press(); },
                               EScreenStates::Game, Enums::EGameMode::Classic, "Misc/ClassicLevel"},
                      FlowCase{"TimedButtonOpensTheGame", [](FlowFixture& f) { T(f).Timed()->Press(); },
                               EScreenStates::Game, Enums::EGameMode::Timed, "Misc/TimeLevel"},
                      FlowCase{"AdventureButtonOpensTheMap",
                               [](FlowFixture& f) { T(f).Adventure()->Press(); }, EScreenStates::Map,
                               Enums::EGameMode::Adventure, nullptr},
                      FlowCase{"LevelButtonOpensThatLevel",
                               [](FlowFixture& f)
                               {
                                   T(f).Adventure()->Press();
                                   T(f).Loader()->StartGameScene(3);
                               },
                               EScreenStates::Game, Enums::EGameMode::Adventure, "Levels/Level_3"},
                      FlowCase{"BackFromTheMapIsTheMainMenu",
                               [](FlowFixture& f)
                               {
                                   // MainMenu() goes back one step from where the player is: from
                                   // the map that is the main menu, and the mode stays Adventure.
                                   T(f).Adventure()->Press();
                                   T(f).Manager()->MainMenu();
                               },
                               EScreenStates::MainMenu, Enums::EGameMode::Adventure, nullptr},
                      FlowCase{"BackFromAnAdventureGameIsTheMap",
                               [](FlowFixture& f)
                               {
                                   // From an Adventure game the same MainMenu() call stops at the
                                   // map, so its target depends on the mode as well as the screen.
                                   T(f).Adventure()->Press();
                                   T(f).Loader()->StartGameScene(2);
                                   T(f).Manager()->MainMenu();
                               },
                               EScreenStates::Map, Enums::EGameMode::Adventure, nullptr},
                      FlowCase{"BackFromAClassicGameIsTheMainMenu",
                               [](FlowFixture& f)
                               {
                                   // Classic has no map in between, so one step back from the game
                                   // is already the main menu.
                                   T(f).Classic()->Press();
                                   T(f).Manager()->MainMenu();
                               },
                               EScreenStates::MainMenu, Enums::EGameMode::Classic, nullptr},
                      FlowCase{"BackFromATimedGameIsTheMainMenu",
                               [](FlowFixture& f)
                               {
                                   T(f).Timed()->Press();
                                   T(f).Manager()->MainMenu();
                               },
                               EScreenStates::MainMenu, Enums::EGameMode::Timed, nullptr},
                      // The quit popup would open; the screen stays.
                      FlowCase{"BackOnTheMainMenuStays", [](FlowFixture& f) { T(f).Manager()->MainMenu(); },
                               EScreenStates::MainMenu, Enums::EGameMode::Classic, nullptr},
                      FlowCase{"OpenGameStartsTheStoredLevel",
                               [](FlowFixture& f)
                               {
                                   // OpenGame() gets no number and takes the level from this pref:
                                   // 5 gives "Levels/Level_5".
                                   engine::PlayerPrefs::SetInt("Level", 5);
                                   T(f).Adventure()->Press();
                                   T(f).Manager()->OpenGame();
                               },
                               EScreenStates::Game, Enums::EGameMode::Adventure, "Levels/Level_5"}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenFlowTest, LevelZeroOrBelowOpensTheStoredLevel)
{
    engine::PlayerPrefs::SetInt("Level", 7);
    for (int number : {0, -5})
    {
        // Emptied in each round, or the second number would pass on the level that the first one
        // left in the cache.
        GameDataManager::SetLevel(nullptr);
        loader->StartGameScene(number);
        EXPECT_EQ(LevelPath(), "Levels/Level_7") << number;
        // No button was pressed and a fresh start is in Classic, so starting a level by number
        // must itself switch the mode to Adventure.
        EXPECT_EQ(GameDataManager::GetGameMode(), EGameMode::Adventure);
    }
}

TEST_F(ScreenFlowTest, AMissingLevelDropsTheCachedOneAndTheScreenOpensTheStoredLevel)
{
    // A real level is cached first: if the failed load left it in place, the last check would see
    // Level_2 instead of Level_1.
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_2"));
    engine::LogCapture log;
    loader->StartGameScene(999);
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Asset not found: \"Levels/Level_999\""));
    // The game screen asks for a level on opening; with the cache emptied it reads the player's own.
    EXPECT_EQ(LevelPath(), "Levels/Level_1");
}

// The board is active in both kinds of game, so only the two decor objects tell which group was
// used.
TEST_F(ScreenFlowTest, TimedPlayUsesThe3DGroupAndClassicAfterItOnlyThe2DOne)
{
    timedButton->Press();
    EXPECT_TRUE(manager->is3D);
    EXPECT_TRUE(Active(board));
    EXPECT_TRUE(Active(decor3D));
    EXPECT_FALSE(Active(decor2D));

    manager->MainMenu();
    EXPECT_FALSE(Active(board));
    EXPECT_FALSE(Active(decor3D));

    ShowMenu();
    // The same manager now plays the second game, so is3D has to be cleared by this press; left
    // true from the Timed game, it would fail the checks below.
    classicButton->Press();
    EXPECT_FALSE(manager->is3D);
    EXPECT_TRUE(Active(board));
    EXPECT_TRUE(Active(decor2D));
    EXPECT_FALSE(Active(decor3D));
}

TEST_F(ScreenFlowTest, TheOtherGameGroupKeepsItsFlags)
{
    // A 3D-only object left on by hand is not the 2D group's business.
    decor3D->SetActive(true);
    classicButton->Press();
    EXPECT_TRUE(Active(decor2D));
    EXPECT_TRUE(Active(decor3D));
    // The game being left is a 2D one, so only the 2D group is switched off and the object turned
    // on by hand stays on.
    manager->MainMenu();
    EXPECT_FALSE(Active(decor2D));
    EXPECT_TRUE(Active(decor3D));
}

// Goes through the loader instead of the Timed button, which would set is3D. With mode and flag
// disagreeing, the flag picks the group.
TEST_F(ScreenFlowTest, TimedModeWithoutThe3DFlagUsesThe2DGroup)
{
    GameDataManager::SetGameMode(EGameMode::Timed);
    manager->is3D = false;
    loader->StartGameSceneTimed();
    EXPECT_TRUE(Active(decor2D));
    EXPECT_FALSE(Active(decor3D));
}

TEST_F(ScreenFlowTest, UnlockLevelNeverLowersTheStoredLevel)
{
    struct Case
    {
        int stored; // 0: absent
        int unlock;
        int expected;
    };
    // The result is the larger of the stored and the unlocked level: 7 with unlock 4 stays 7, and
    // 7 with unlock 8 becomes 8. A missing pref takes the unlocked number.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 2, 2}, Case{7, 4, 7}, Case{7, 7, 7}, Case{7, 8, 8}})
    {
        // Without this the second row, meant to start with no stored level, would find the 1
        // written by the first.
        engine::PlayerPrefs::DeleteKey("Level");
        if (c.stored) engine::PlayerPrefs::SetInt("Level", c.stored);
        GameDataManager::UnlockLevel(c.unlock);
        EXPECT_EQ(GameDataManager::GetLevelNum(), c.expected) << c.stored << " unlock " << c.unlock;
    }
}

TEST_F(ScreenFlowTest, NextLevelAfterWinningAnEarlierLevelOpensTheHighestUnlocked)
{
    engine::PlayerPrefs::SetInt("Level", 7);
    adventureButton->Press();
    loader->StartGameScene(3);
    // Level 3 being won unlocks 4, which is below the stored 7 and changes nothing. NextLevel()
    // must therefore open 7, not 4.
    GameDataManager::UnlockLevel(3 + 1);

    int restarts = 0;
    int* counter = &restarts;
    auto& restart = System::EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel);
    // No frame runs between NextLevel() and the checks, so the event has to be raised inside that
    // call, and exactly once.
    restart.Subscribe(System::Callback<>(counter, "count", [counter] { ++*counter; }));
    manager->NextLevel();
    EXPECT_EQ(LevelPath(), "Levels/Level_7");
    EXPECT_EQ(restarts, 1);
}

TEST_F(ScreenFlowTest, RestartAndGoingBackKillTweensWithoutCompletingThem)
{
    const std::pair<const char*, std::function<void(GameManager&)>> cases[] = {
        {"RestartLevel", [](GameManager& m) { m.RestartLevel(); }},
        {"MainMenu", [](GameManager& m) { m.MainMenu(); }},
    };
    for (const auto& [name, operation] : cases)
    {
        // The tween's callbacks refer to these locals, so it must be dead before the round ends.
        float value = 0;
        bool completed = false;
        engine::Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
            .OnComplete([&] { completed = true; });
        // At 60 frames a second, six frames are a tenth of the one-second tween, and the 120 after
        // the operation would be ample for a surviving tween to finish.
        Frames(6);
        operation(*manager);
        Frames(120);
        EXPECT_FALSE(completed) << name;
        // Catches a kill that jumps to the end value without calling OnComplete.
        EXPECT_LT(value, 10.0f) << name;
    }
}

// Screen and mode are dumped as names, not as enum numbers. For isTutorialMode only its presence
// is checked.
TEST_F(ScreenFlowTest, DumpShowsScreenModeAndFlags)
{
    timedButton->Press();
    nlohmann::json m, s;
    manager->DumpState(m);
    states->DumpState(s);
    EXPECT_EQ(s["currentState"], "Game");
    EXPECT_EQ(m["gameMode"], "Timed");
    EXPECT_EQ(m["is3D"], true);
    EXPECT_EQ(m["blockButtons"], false);
    EXPECT_TRUE(m.contains("isTutorialMode"));
}
