// The chosen mode, the Adventure progress and the cached level.
#include "Scripts/System/GameDataManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/Scripts/TempContent.h"
#include "tests/engine/core/EngineFixture.h"
#include <limits>

using namespace Tessel::Scripts;
using engine::PlayerPrefs;
using Enums::EGameMode;
using System::GameDataManager;

// The level numbers have a gap on purpose: four files, the highest numbered 10. A count taken from
// the highest number would therefore differ from a count of the files.
class GameDataManagerTest : public TempContent
{
protected:
    void SetUp() override
    {
        TempContent::SetUp();
        for (int n : {1, 2, 3, 10})
            Write("Levels/Level_" + std::to_string(n), R"({"rows": 8, "columns": 8})");
        Write("Misc/ClassicLevel", R"({"rows": 8, "columns": 8})");
        // Not a level asset: other kinds of file in the folder do not count.
        std::ofstream(root / "Levels" / "notes.txt") << "draft";
    }
};

TEST_F(GameDataManagerTest, CountsTheLevelAssetsOfTheLevelsFolder)
{
    // Levels 1, 2, 3 and 10 make four; notes.txt sits in the same folder and is left out.
    EXPECT_EQ(GameDataManager::LevelCount(), 4);
    struct Case
    {
        int stored;
        bool more;
    };
    // There are more levels only while the stored number is below the count of 4, so 4 itself
    // already means none are left, and so does 9, beyond the end.
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{4, false}, Case{9, false}})
    {
        PlayerPrefs::SetInt("Level", c.stored);
        EXPECT_EQ(GameDataManager::HasMoreLevels(), c.more) << c.stored;
    }
}

TEST_F(GameDataManagerTest, AllLevelsCompletedAndClearedProgress)
{
    GameDataManager::SetAllLevelsCompleted();
    // Completing everything sets the level number to the level count, here 4, and not to the
    // highest file number, 10.
    EXPECT_EQ(GameDataManager::GetLevelNum(), 4);
    GameDataManager::ClearPlayerProgress();
    // Clearing removes the key instead of writing 1; the 1 read next is the default for a missing
    // key.
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_EQ(GameDataManager::GetLevelNum(), 1);
}

TEST_F(GameDataManagerTest, DefaultsOnAFreshStore)
{
    EXPECT_EQ(GameDataManager::GetLevelNum(), 1);
    EXPECT_EQ(GameDataManager::GetGameMode(), EGameMode::Classic);
    GameDataManager::SetGameMode(EGameMode::Timed);
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode"), 2);
}

// An edited store: a value outside the enumeration reads as Classic, with a warning, and is left as stored.
TEST_F(GameDataManagerTest, AStoredModeOutsideTheEnumerationReadsAsClassic)
{
    // The values 3 and -1 lie just outside the valid range 0 to 2 on either side, and the largest
    // int stands for a wildly wrong value.
    const std::pair<int, EGameMode> cases[] = {
        {0, EGameMode::Classic},  {1, EGameMode::Adventure},
        {2, EGameMode::Timed},    {3, EGameMode::Classic},
        {-1, EGameMode::Classic}, {std::numeric_limits<int>::max(), EGameMode::Classic},
    };
    for (const auto& [stored, expected] : cases)
    {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("GameMode", stored);
        // A new capture for each value lets the line count below speak for this one read: none for
        // a known mode, exactly one for an unknown one.
        engine::LogCapture log;
        EXPECT_EQ(GameDataManager::GetGameMode(), expected);
        const bool known = stored >= 0 && stored <= 2;
        EXPECT_EQ(log.Lines().size(), known ? 0u : 1u);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not a game mode"), !known);
        // Reading does not repair the store, so the odd value is still there afterwards.
        EXPECT_EQ(PlayerPrefs::GetInt("GameMode"), stored);
    }
}

TEST_F(GameDataManagerTest, WithNothingCachedTheModeChoosesTheLevel)
{
    PlayerPrefs::SetInt("Level", 3);
    struct Case
    {
        EGameMode mode;
        const char* path;
    };
    // Only Classic has a level of its own; every other mode falls back to the stored Adventure level.
    for (const Case& c :
         {Case{EGameMode::Classic, "Misc/ClassicLevel"}, Case{EGameMode::Adventure, "Levels/Level_3"},
          Case{EGameMode::Timed, "Levels/Level_3"}})
    {
        // The cache must be emptied for each case, or GetLevel would return the level of the case
        // before, whatever the mode.
        GameDataManager::SetLevel(nullptr);
        GameDataManager::SetGameMode(c.mode);
        auto level = GameDataManager::GetLevel();
        // The check has to stop the test here, as the next line dereferences the level.
        ASSERT_TRUE(level) << c.path;
        EXPECT_EQ(level->path(), c.path);
    }
}

TEST_F(GameDataManagerTest, TheCacheHoldsUntilReplaced)
{
    GameDataManager::SetGameMode(EGameMode::Classic);
    auto first = GameDataManager::GetLevel();
    GameDataManager::SetGameMode(EGameMode::Adventure);
    // With an empty cache, Adventure would choose Levels/Level_1. Getting the same object back
    // shows that a change of mode does not drop the cached level; code that wants another one must
    // call SetLevel.
    EXPECT_EQ(GameDataManager::GetLevel(), first);
}

class SceneLoaderCallbackTest : public EngineFixture
{
};

TEST_F(SceneLoaderCallbackTest, RaisedOnceForANewScene)
{
    int raised = 0;
    engine::Scene* seen = nullptr;
    // The lambda copies these pointers and writes through them to the locals above. The counter's
    // address also serves as the callback's target.
    int* counter = &raised;
    engine::Scene** last = &seen;
    System::SceneLoader::OnSceneLoadedCallback.Add(
        System::Callback<engine::Scene*>(counter, "count",
                                         [counter, last](engine::Scene* s)
                                         {
                                             ++*counter;
                                             *last = s;
                                         }));
    // The callback is added before the first loader exists, so its raise cannot be missed.
    engine::GameObject::Create("Loader")->AddComponent<System::SceneLoader>();
    Frames(2);
    // A second loader in the same scene sees nothing new.
    engine::GameObject::Create("Loader 2")->AddComponent<System::SceneLoader>();
    Frames(2);
    // The callback list is static while the handler writes to locals of this test, so it is
    // emptied before they go out of scope.
    System::SceneLoader::OnSceneLoadedCallback.Clear();
    // Two loaders ran in one scene, yet the count is 1: the raise belongs to the scene, not to the
    // loader.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, scene.get());
}
