// The game screen builds its board from the cached level when it opens and when the level restarts.
#include "Scripts/System/GameScreenStarter.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "tests/Scripts/System/FlowFixture.h"

using namespace Tessel::Scripts;
using System::GameDataManager;

// Builds the game board under a canvas and leaves its screen closed, so that a test can cache a
// level first and then open the screen with SetActive(true).
class GameScreenStarterTest : public FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        GameScene::RegisterContent();
        engine::ConstructionScope scope;
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameBoard board = GameScene::BuildBoard(canvas);
        screen = board.group;
        field = board.field;
        tray = board.tray;
        // The screen has to start inactive: activating it is the event under test, and the level
        // must be cached before that.
        screen->SetActive(false);
    }

    // Counts the cells that exist and are not empty, each adding 0 or 1 to the sum.
    int Filled() const
    {
        int n = 0;
        for (const auto& row : field->GetAllCells())
            for (const auto& cell : row)
                n += cell && !cell->isEmpty();
        return n;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* screen = nullptr;
    Gameplay::Managers::FieldManager* field = nullptr;
    Gameplay::Managers::CellDeckManager* tray = nullptr;
};

TEST_F(GameScreenStarterTest, OpeningBuildsTheCachedLevelAndDealsThreePieces)
{
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_1"));
    screen->SetActive(true);
    Frames(30);
    EXPECT_EQ(field->Rows(), 8);
    EXPECT_GT(Filled(), 0); // the level's pre-placed blocks
    EXPECT_EQ(tray->GetShapes().size(), 3u);
}

TEST_F(GameScreenStarterTest, RestartRebuildsFromTheLevelCachedThen)
{
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_1"));
    screen->SetActive(true);
    Frames(30);
    ASSERT_GT(Filled(), 0);
    // This level leaves the board with no filled cells, unlike Level_1, so a drop from some to
    // none shows that the restart read the newly cached level.
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>("Misc/ClassicLevel"));
    System::EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel).Invoke();
    Frames(30);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(tray->GetShapes().size(), 3u);

    // A closed screen no longer listens.
    screen->SetActive(false);
    // Level_1 would bring filled cells back if the closed screen still reacted, so a count that
    // stays at 0 proves that nothing was rebuilt.
    GameDataManager::SetLevel(engine::AssetDatabase::Load<LevelsData::Level>("Levels/Level_1"));
    System::EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel).Invoke();
    Frames(2);
    EXPECT_EQ(Filled(), 0);
}
