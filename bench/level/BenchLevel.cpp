// The move cycle on the shipped game screen with a 10 × 10 Classic board. One clearing move (a row and a
// column completed by one block: CheckLines, then AfterMoveProcessing with its bursts, texts, sound and loss
// check) is stepped through in six 0.25 s frames so its waits pass; the same six frames without a move are
// measured beside it, so the move's own cost is the difference. The loss check's decision is measured on a
// crowded board where the one place a tray piece fits is the last one the search reaches, and as the whole
// routine (its wait and the frames it spans).
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/ShapeTemplate.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "bench/ShippedScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/routine/Routine.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
using namespace Tessel::Scripts;
using Enums::EGameState;

constexpr int kSide = 10;

struct ClassicBoard : ShippedScene
{
    Gameplay::Managers::LevelManager* level = nullptr;
    Gameplay::Managers::FieldManager* field = nullptr;
    std::shared_ptr<LevelsData::ItemTemplate> kind;

    ClassicBoard()
    {
        Build();
        Step(1);
        auto board = std::make_shared<LevelsData::Level>();
        board->SetName("ClassicLevel");
        board->rows = board->columns = kSide;
        board->levelType = engine::AssetDatabase::Load<LevelsData::LevelTypeScriptable>("LevelTypes/Classic");
        board->InitializeIfNeeded();
        System::GameDataManager::SetGameMode(Enums::EGameMode::Classic);
        System::GameDataManager::SetLevel(board);
        objects.managers.states->SetCurrentState(Enums::EScreenStates::Game);
        Step(2, 0.5f);
        level = objects.game.board.levelManager;
        field = objects.game.board.field;
        kind = engine::AssetDatabase::Load<LevelsData::ItemTemplate>("Items/ItemTemplate 2");
    }

    void Put(int r, int c) { field->GetCell(r, c)->FillCell(kind); }
};

void BM_CheckLinesAndAfterMoveProcessing(benchmark::State& state)
{
    ClassicBoard b;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int k = 0; k < kSide; ++k)
            if (k != 4)
            {
                b.Put(4, k);
                b.Put(k, 4);
            }
        b.Put(4, 4);
        state.ResumeTiming();
        b.level->CheckLines(nullptr);
        // 0.25 s frames: the clear, the texts, their waits and the loss check all pass.
        ClassicBoard::Step(6, 0.25f);
    }
    state.counters["combo"] = b.level->comboCounter;
}
BENCHMARK(BM_CheckLinesAndAfterMoveProcessing)->Unit(benchmark::kMicrosecond);

void BM_SameFramesWithoutAMove(benchmark::State& state)
{
    ClassicBoard b;
    for (auto _ : state)
        ClassicBoard::Step(6, 0.25f);
}
BENCHMARK(BM_SameFramesWithoutAMove)->Unit(benchmark::kMicrosecond);

void CrowdedBoard(ClassicBoard& b)
{
    auto square = engine::AssetDatabase::Load<LevelsData::ShapeTemplate>("Shapes/Square3");
    b.objects.game.board.tray->FillCellDecksWithShapes({square, square, square});
    // Every row and column keeps one gap, so nothing clears; the one 3 × 3 hole is in the far corner.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (r != c && !(r >= kSide - 3 && c >= kSide - 3)) b.Put(r, c);
}

void BM_CheckLoseDecision(benchmark::State& state)
{
    ClassicBoard b;
    CrowdedBoard(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.level->AnyShapeFits());
    if (!b.level->AnyShapeFits()) state.SkipWithError("the piece should fit in the corner");
}
BENCHMARK(BM_CheckLoseDecision)->Unit(benchmark::kMicrosecond);

void BM_CheckLose(benchmark::State& state)
{
    ClassicBoard b;
    CrowdedBoard(b);
    for (auto _ : state)
    {
        b.level->StartCoroutine(b.level->CheckLose());
        ClassicBoard::Step(2, 0.6f);
    }
    if (System::EventManager::GameStatus() != EGameState::Playing) state.SkipWithError("the board was lost");
}
BENCHMARK(BM_CheckLose)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
