// The move cycle on the shipped game screen: clearing, scoring and the combo, the loss check, one end per
// load, the countdown a load sets, saving and restoring a Classic game.
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/ClassicGameState.h"
#include "Scripts/System/GameState.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/core/LogCapture.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"
#include <nlohmann/json.hpp>

using namespace Tessel::Scripts;
using System::GameDataManager;

namespace
{
class LevelManagerTest : public LevelFixture
{
};

TEST_F(LevelManagerTest, OpeningBuildsTheCachedLevelDealsThreePiecesAndStartsPlayOnce)
{
    loader->StartGameScene(1);
    Frames(40 + 90); // the level's banner shows its goal first
    EXPECT_EQ(level->gameMode, Enums::EGameMode::Adventure);
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(field->Rows(), 8);
    EXPECT_GT(Filled(), 0); // the level's pre-placed blocks
    EXPECT_EQ(tray->GetShapes().size(), 3u);
    EXPECT_EQ(Count(EGameState::PrepareGame), 1);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameCount"), 1);
}

TEST_F(LevelManagerTest, RestartKeepsTheOldPiecesUntilTheNewDealAndEveryLoadStartsItsOwnGame)
{
    OpenClassic();
    const std::vector<Gameplay::Shape*> before = tray->GetShapes();
    ASSERT_EQ(before.size(), 3u);
    Put(0, 0);
    manager->RestartLevel();
    EXPECT_EQ(Filled(), 0);
    // The tray's next deal excludes what it holds, so the pieces stay until then.
    EXPECT_EQ(tray->GetShapes(), before);
    manager->RestartLevel(); // a second load within the delay
    Frames(40);
    EXPECT_EQ(tray->GetShapes().size(), 3u);
    EXPECT_EQ(Count(EGameState::PrepareGame), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameCount"), 3);

    // A closed screen no longer listens.
    board->SetActive(false);
    const int count = Count(EGameState::PrepareGame);
    manager->RestartLevel();
    Frames(40);
    EXPECT_EQ(Count(EGameState::PrepareGame), count);
}

TEST_F(LevelManagerTest, ScoringFollowsLinesTimesComboAndMissesResetTheCombo)
{
    OpenClassic();
    // ScorePerLine 10, ResetComboAfterMoves 3. Misses need not be consecutive.
    struct Move
    {
        int lines;
        int combo, misses, points;
        bool outline;
    };
    const Move moves[] = {
        {1, 1, 0, 10, false}, {2, 2, 0, 40, true}, {0, 2, 1, 0, true},   {1, 3, 1, 30, true},
        {0, 3, 2, 0, true},   {0, 0, 0, 0, false}, {1, 1, 0, 10, false},
    };
    const engine::GameObject* outline = field->outline->gameObject();
    int total = 0;
    for (size_t i = 0; i < std::size(moves); ++i)
    {
        SCOPED_TRACE("placement " + std::to_string(i + 1));
        const Move& m = moves[i];
        scored.clear();
        for (int k = 0; k < m.lines; ++k)
            PutRow(2 + k);
        if (m.lines == 0) Put(7, static_cast<int>(i)); // a block that completes nothing
        Placed();
        EXPECT_EQ(level->comboCounter, m.combo);
        EXPECT_EQ(level->missCounter, m.misses);
        EXPECT_EQ(scored, m.lines ? std::vector<int>{m.points} : std::vector<int>{});
        EXPECT_EQ(outline->activeSelf(), m.outline);
        total += m.points;
        EXPECT_EQ(objects.game.board.classic->GetScore(), total);
        for (int k = 0; k < m.lines; ++k)
            EXPECT_TRUE(field->GetCell(2 + k, 4)->isEmpty());
    }
    // The highest combo shown is kept.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Combo"), 3);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

TEST_F(LevelManagerTest, ClearingMovesShowTheirTextsFromThePoolsAndAnEmptyWordListShowsNone)
{
    OpenClassic();
    const auto texts = [&](const char* key)
    {
        int playing = 0;
        for (const auto& t : board->GetComponentsInChildren<engine::Component>())
        {
            nlohmann::json state = nlohmann::json::object();
            t->DumpState(state);
            playing += state.value(key, false);
        }
        return playing;
    };
    PutRow(0);
    Placed(8); // the burst is playing
    EXPECT_EQ(texts("explosionPlaying"), 1);
    Frames(kMoveFrames);
    EXPECT_EQ(texts("explosionPlaying"), 0) << "released 1.5 s later";

    // No praise words to pick from: clearing moves go on without one.
    level->words.clear();
    level->wordsPool.reset();
    board->SetActive(false);
    board->SetActive(true); // the pools are made again at enabling
    Frames(40);
    for (int k = 0; k < 6; ++k)
    {
        PutRow(1);
        Placed();
    }
    EXPECT_EQ(scored.size(), 7u);
    EXPECT_EQ(texts("wordPlaying"), 0);
}

TEST_F(LevelManagerTest, OnePieceClearingARowAndAColumnScoresBothLinesAndEmptiesTheCrossing)
{
    OpenClassic();
    PutRow(3, 5);
    PutColumn(5, 3);
    Put(7, 0); // stays: on neither line
    Put(3, 5); // the crossing completes both
    Placed();
    EXPECT_EQ(scored, std::vector<int>{20});
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_TRUE(field->GetCell(3, k)->isEmpty()) << k;
        EXPECT_TRUE(field->GetCell(k, 5)->isEmpty()) << k;
        EXPECT_FALSE(field->GetCell(3, k)->IsDestroying()) << k;
    }
    EXPECT_FALSE(field->GetCell(7, 0)->isEmpty());
}

TEST_F(LevelManagerTest, ABoardWhereNoPieceFitsIsLostOnceFilledAndOpensTheFailedPopup)
{
    OpenClassic();
    level->SaveGameState(); // nothing to delete would hide a missed delete
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    TrayOfSquares();
    FillAllButDiagonal();
    // Two misses close together: both loss checks find nothing fits; the game ends once.
    Placed(10);
    Placed(120);
    // The offer to continue comes first; its countdown runs out.
    Frames(6 * 60);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Count(EGameState::PreFailed), 1);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Failed);
    EXPECT_EQ(level->EndsSinceLoad(), 1);
    EXPECT_EQ(level->emptyCells.size(), 8u); // the end-of-game fill covered the diagonal
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameState_Classic"));
    auto* failed = objects.managers.menuManager->GetPopupOpened<Popups::FailedClassic>();
    ASSERT_NE(failed, nullptr);

    // Retry starts a new game with the popup gone.
    failed->retryButton->Click();
    Frames(40);
    EXPECT_FALSE(objects.managers.menuManager->IsAnyPopupOpened());
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

TEST_F(LevelManagerTest, ATrayThatStillFitsSomewhereIsNotLost)
{
    OpenWithRoomForOneSquare();
    Placed();
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
}

TEST_F(LevelManagerTest, ASquareThatFitsOnlyOverADisabledCellCannotBeDroppedSoTheBoardIsLost)
{
    OpenWithRoomForOneSquare();
    // Nothing lands on a disabled cell: the room is no room, however the fit test counts it.
    field->GetCell(6, 1)->DisableCell();
    ASSERT_TRUE(field->CanPlaceShape(*tray->GetShapes().front()));
    Placed(10);
    Frames(6 * 60);
    EXPECT_EQ(losses, 1) << "not a game left running with no drop to make";
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Failed);
}

TEST_F(LevelManagerTest, ALossCheckDueWhileLinesWaitToClearLeavesTheDecisionToTheClearingMove)
{
    OpenClassic();
    TrayOfSquares();
    FillAllButDiagonal();
    // A miss, then, just before its loss check, a drop that fills rows and columns 5 to 7: no square fits
    // until those lines are gone, and then one does.
    Placed(27);
    for (int k = 5; k < 8; ++k)
        Put(k, k);
    Placed();
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(EventManager::GameStatus(), EGameState::Playing);
    EXPECT_EQ(scored, std::vector<int>{60});
}

TEST_F(LevelManagerTest, ThePlayerContinuingMayLoseAgainButALoadEndsOnlyOnce)
{
    OpenClassic();
    level->SetLose();
    level->SetWin();
    level->SetLose();
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Count(EGameState::PreFailed), 1);
    EXPECT_EQ(Count(EGameState::PreWin), 0);
    Frames(120);
    // Continuing returns to play; the next loss counts.
    EventManager::SetGameStatus(EGameState::Playing);
    level->SetLose();
    EXPECT_EQ(losses, 2);
}

// A countdown on the level manager's object that records what it is told.
class RecordingCountdown : public engine::Component, public Gameplay::ILevelCountdown
{
public:
    std::vector<int> started;
    int stops = 0;
    int left = 0;
    void InitializeTimer(int seconds) override
    {
        started.push_back(seconds);
        left = seconds;
    }
    void StopTimer() override { ++stops; }
    void PauseTimer(bool) override {}
    int RemainingTime() const override { return left; }
};

class LevelCountdownTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        engine::ConstructionScope scope;
        // The recorder stands in for the shipped countdown.
        engine::Object::DestroyImmediate(objects.game.board.timer);
        countdown = board->AddComponent<RecordingCountdown>();
        panel = engine::GameObject::Create("TimerPanel", board);
        level->timerPanel = panel;
    }

    static std::shared_ptr<LevelsData::Level> TimedLevel(bool enableTimer, int seconds)
    {
        auto made = std::make_shared<LevelsData::Level>();
        made->SetName("Level_4");
        made->levelType = engine::AssetDatabase::Load<LevelsData::LevelTypeScriptable>("LevelTypes/Score");
        made->enableTimer = enableTimer;
        made->timerDuration = seconds;
        made->InitializeIfNeeded();
        return made;
    }

    RecordingCountdown* countdown = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(LevelCountdownTest, EveryLoadSetsTheCountdownItsLevelAsks)
{
    struct Case
    {
        const char* name;
        Enums::EGameMode mode;
        bool timedModeSetting, enableTimer;
        int levelSeconds;
        std::vector<int> started;
        int stops;
        bool panelShown;
    };
    const Case cases[] = {
        // The level's own length also when the timed-mode switch is off (it was 0 then).
        {"own length, switch off", Enums::EGameMode::Adventure, false, true, 150, {150}, 0, true},
        {"own length, switch on", Enums::EGameMode::Adventure, true, true, 150, {150}, 0, true},
        {"global length for 0", Enums::EGameMode::Adventure, true, true, 0, {90}, 0, true},
        {"no timer", Enums::EGameMode::Adventure, true, false, 150, {}, 1, false},
        // The Timed mode runs its own countdown: a load never stops it; a new game starts it at full length.
        {"Timed mode", Enums::EGameMode::Timed, true, false, 0, {90}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        board->SetActive(false);
        countdown->started.clear();
        countdown->stops = 0;
        manager->GameSettings->enableTimedMode = c.timedModeSetting;
        manager->GameSettings->globalTimedModeSeconds = 90;
        GameDataManager::SetGameMode(c.mode);
        GameDataManager::SetLevel(TimedLevel(c.enableTimer, c.levelSeconds));
        board->SetActive(true);
        EXPECT_EQ(countdown->started, c.started);
        EXPECT_EQ(countdown->stops, c.stops);
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
    }
}

TEST_F(LevelCountdownTest, ALossCheckPendingWhenTheTimeRunsOutEndsNothingMore)
{
    GameDataManager::SetGameMode(Enums::EGameMode::Adventure);
    GameDataManager::SetLevel(TimedLevel(true, 30));
    states->SetCurrentState(EScreenStates::Game);
    Frames(40 + 90); // the level's banner shows its goal first
    ASSERT_EQ(EventManager::GameStatus(), EGameState::Playing);
    TrayOfSquares();
    FillAllButDiagonal();
    Placed(10); // its loss check waits half a second
    countdown->OnTimerExpired.Invoke();
    Frames(60);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Count(EGameState::PreFailed), 1);
    EXPECT_GE(countdown->stops, 1); // the loss stops the countdown
}

TEST_F(LevelCountdownTest, ASavedTimedGameComesBackWithItsGridScoreAndTimeLeft)
{
    // A Timed game saved with one block on the grid and 42 s left.
    {
        System::TimedGameState saved;
        saved.score = 70;
        saved.bestScore = 90;
        saved.remainingTime = 42.6f;
        saved.levelRows.resize(8);
        for (auto& row : saved.levelRows)
        {
            row.cells.resize(8);
            row.bonusItems.assign(8, false);
            row.disabled.assign(8, false);
            row.highlighted.assign(8, false);
        }
        saved.levelRows[2].cells[5] = Kind();
        System::GameState::Save(&saved, nullptr);
    }
    engine::LogCapture log;
    loader->StartGameSceneTimed();
    Frames(40);
    EXPECT_TRUE(log.Contains("Restoring timed game state with 8 rows"));
    EXPECT_TRUE(log.Contains("Restoring field state from saved state"));
    EXPECT_EQ(countdown->started, std::vector<int>{42});
    EXPECT_EQ(objects.game.board.timed->GetScore(), 70);
    EXPECT_EQ(objects.game.board.timed->GetBestScore(), 90);
    EXPECT_FALSE(field->GetCell(2, 5)->isEmpty());
    EXPECT_EQ(Filled(), 1);
}

TEST_F(LevelManagerTest, SavingNeverLowersTheStoredHighScore)
{
    struct Case
    {
        int stored, best, expected;
    };
    for (const Case& c : {Case{500, 120, 500}, Case{500, 700, 700}, Case{0, 40, 40}})
    {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt("HighScore", c.stored);
        OpenClassic();
        objects.game.board.classic->SetScores(c.best, c.best);
        level->SaveGameState();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("HighScore"), c.expected);
        auto saved = System::GameState::Load(Enums::EGameMode::Classic);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->score, c.best);
    }
}

TEST_F(LevelManagerTest, AClassicGameSavedOnPauseComesBackWithItsGridAndScore)
{
    OpenClassic();
    PutRow(1);
    Placed(); // +10, the row cleared
    Put(6, 2);
    Put(6, 3);
    Placed();
    ASSERT_EQ(objects.game.board.classic->GetScore(), 10);
    scene->BroadcastApplicationPause(true);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("GameState_Classic"));

    // Leaving for the menu and coming back restores the game.
    manager->MainMenu();
    Frames(5);
    loader->StartGameSceneClassic();
    Frames(40);
    EXPECT_EQ(objects.game.board.classic->GetScore(), 10);
    EXPECT_EQ(Filled(), 2);
    EXPECT_FALSE(field->GetCell(6, 2)->isEmpty());
}

TEST_F(LevelManagerTest, DeveloperKeysActOnlyWhenSwitchedOn)
{
    OpenClassic();
    engine::Input::PushKey(engine::KeyCode::L, true);
    Frames(1);
    engine::Input::PushKey(engine::KeyCode::L, false);
    Frames(1);
    EXPECT_EQ(losses, 0);

    level->developerKeys = true;
    engine::Input::PushKey(engine::KeyCode::Space, true); // a made-up clearing move
    Frames(1);
    engine::Input::PushKey(engine::KeyCode::Space, false);
    Frames(kMoveFrames);
    EXPECT_EQ(scored, std::vector<int>{10});
    engine::Input::PushKey(engine::KeyCode::L, true);
    Frames(1);
    EXPECT_EQ(losses, 1);
}
} // namespace
