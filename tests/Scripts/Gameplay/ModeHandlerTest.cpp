// The Classic and Timed score keepers in the shipped scene: the count-up by elapsed time, the best over
// games, restarts and a restart of the app, the new best's moment, and the dump.
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/System/GameState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <nlohmann/json.hpp>
#include <string>

using namespace Tessel::Scripts;
using Gameplay::ModeHandler;

namespace
{
class ModeHandlerTest : public LevelFixture
{
protected:
    ModeHandler* Classic() const { return objects.game.board.classic; }
    ModeHandler* Timed() const { return objects.game.board.timed; }
    static Data::ResourceObject* Resource(const char* name) { return Data::ResourceManager::Find(name); }
    static std::string Shown(const engine::WeakRef<engine::Text>& text) { return text->text(); }

    // A lost game: no piece of the tray fits anywhere.
    void Lose()
    {
        TrayOfSquares();
        FillAllButDiagonal();
        Placed(120);
        Frames(6 * 60); // the offer to continue counts down first
        ASSERT_EQ(EventManager::GameStatus(), EGameState::Failed);
    }

    // What a fresh start of the app finds: the same store, a new scene, the assets read again.
    void RestartApp()
    {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        engine::Scene::SetActive(scene.get());
        engine::AssetDatabase::UnloadAll();
        Build();
        Frames(1);
        level = objects.game.board.levelManager;
        field = objects.game.board.field;
        tray = objects.game.board.tray;
    }
};

TEST_F(ModeHandlerTest, TheCountUpFollowsElapsedTimeNotFrames)
{
    struct Case
    {
        const char* name;
        int gain;
        float frame; // seconds of the one frame after the gain
        int shown;
    };
    // 0.01 s a point, half of it above 100 points; the first point shows at once.
    const Case cases[] = {
        {"40 points, a slow frame", 40, 0.105f, 111},
        {"20 points in one long frame", 20, 0.305f, 120},
        {"150 points run twice as fast", 150, 0.105f, 122},
    };
    OpenClassic();
    ModeHandler* handler = Classic();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler->SetScores(100, 0);
        handler->OnScored(c.gain);
        EXPECT_EQ(handler->GetScore(), 100 + c.gain);
        EXPECT_EQ(Shown(handler->scoreText), "101");
        Frames(1, c.frame);
        EXPECT_EQ(Shown(handler->scoreText), std::to_string(c.shown));
        Frames(60);
        EXPECT_EQ(Shown(handler->scoreText), std::to_string(100 + c.gain));
        EXPECT_FALSE(handler->IsCounting());
    }
    // Hidden, the display takes the final value at once.
    handler->SetScores(100, 0);
    objects.game.board.group->SetActive(false);
    handler->OnScored(40);
    EXPECT_EQ(Shown(handler->scoreText), "140");
    EXPECT_FALSE(handler->IsCounting());
}

TEST_F(ModeHandlerTest, TheClassicBestHoldsOverTwoGamesARestartAndARestartOfTheApp)
{
    Resource("Score")->Set(300);
    OpenClassic();
    EXPECT_EQ(Shown(Classic()->bestScoreText), "300");
    Classic()->SetScores(500, 300);
    Lose();
    // Stored at once; the handler keeps the old best for the popup to compare with.
    EXPECT_EQ(Resource("Score")->GetValue(), 500);
    EXPECT_EQ(Classic()->GetBestScore(), 300);
    EXPECT_GE(engine::PlayerPrefs::GetInt("HighScore"), 300);
    EXPECT_FALSE(System::GameState::Load(Enums::EGameMode::Classic));

    // The second game starts at 0 against the new best, and a lower score leaves it.
    manager->RestartLevel();
    Frames(40);
    EXPECT_EQ(Classic()->GetScore(), 0);
    EXPECT_EQ(Shown(Classic()->scoreText), "0");
    EXPECT_EQ(Shown(Classic()->bestScoreText), "500");
    Classic()->SetScores(200, 500);
    Lose();
    EXPECT_EQ(Resource("Score")->GetValue(), 500);

    // A restart mid-game abandons it: 0 again, and no saved game left to come back.
    manager->RestartLevel();
    Frames(40);
    PutRow(2);
    Placed();
    ASSERT_EQ(Classic()->GetScore(), 10);
    level->SaveGameState();
    manager->RestartLevel();
    Frames(40);
    EXPECT_EQ(Classic()->GetScore(), 0);
    EXPECT_FALSE(System::GameState::Load(Enums::EGameMode::Classic));

    RestartApp();
    OpenClassic();
    EXPECT_EQ(Classic()->GetBestScore(), 500);
    EXPECT_EQ(Shown(Classic()->bestScoreText), "500");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HighScore"), 500);
    EXPECT_EQ(Classic()->GetScore(), 0);
}

TEST_F(ModeHandlerTest, AClassicGameLeftMidwayResumesAfterARestartOfTheApp)
{
    OpenClassic();
    PutRow(1);
    Placed();
    Put(5, 5);
    Placed();
    ASSERT_EQ(Classic()->GetScore(), 10);
    scene->BroadcastApplicationQuit();
    RestartApp();
    OpenClassic();
    EXPECT_EQ(Classic()->GetScore(), 10);
    EXPECT_EQ(Shown(Classic()->scoreText), "10");
    EXPECT_FALSE(field->GetCell(5, 5)->isEmpty());
}

TEST_F(ModeHandlerTest, PassingTheBestGivesTheBestLabelItsMomentOnce)
{
    Resource("Score")->Set(15);
    OpenClassic();
    ModeHandler* handler = Classic();
    const engine::Color authored = handler->bestScoreText->color();
    PutRow(1);
    Placed(); // 10
    EXPECT_FALSE(handler->IsNewBest());
    PutRow(2);
    Placed(); // past 15
    ASSERT_GT(handler->GetScore(), 15);
    EXPECT_TRUE(handler->IsNewBest());
    EXPECT_NE(handler->bestScoreText->color(), authored);
    EXPECT_EQ(Shown(handler->bestCaptionText), "NEW BEST");
    // The best label climbs with the score.
    EXPECT_EQ(Shown(handler->bestScoreText), std::to_string(handler->GetScore()));
    PutRow(3);
    Placed();
    EXPECT_EQ(Shown(handler->bestScoreText), std::to_string(handler->GetScore()));
    // A new game starts without it.
    manager->RestartLevel();
    Frames(40);
    EXPECT_FALSE(handler->IsNewBest());
    EXPECT_EQ(handler->bestScoreText->color(), authored);
    EXPECT_EQ(Shown(handler->bestCaptionText), "BEST");
}

TEST_F(ModeHandlerTest, TheDumpShowsTheActiveKeepersScoresAndTheCountdown)
{
    Resource("TimedBestScore")->Set(90);
    manager->GameSettings->globalTimedModeSeconds = 75;
    loader->StartGameSceneTimed();
    Frames(40);
    Timed()->SetScores(60, 90);
    nlohmann::json dump;
    engine::SceneDump::Build(*scene, {540, 960}, dump);
    const nlohmann::json* boardState = nullptr;
    const nlohmann::json* managersState = nullptr;
    for (const auto& o : dump["objects"])
    {
        if (o["path"] == "Canvas/GameBoard") boardState = &o["state"];
        if (o["path"] == "Managers") managersState = &o["state"];
    }
    ASSERT_NE(boardState, nullptr);
    ASSERT_NE(managersState, nullptr);
    EXPECT_EQ((*boardState)["mode"], "Timed");
    EXPECT_EQ((*boardState)["score"], 60);
    EXPECT_EQ((*boardState)["bestScore"], 90);
    EXPECT_EQ((*boardState)["countdown"]["remainingSeconds"], 74);
    EXPECT_EQ((*boardState)["countdown"]["text"], "01:14");
    EXPECT_EQ((*boardState)["countdown"]["status"], "running");
    EXPECT_EQ((*managersState)["resources"]["TimedBestScore"], 90);
}
} // namespace
