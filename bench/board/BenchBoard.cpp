// The grid's hot paths: the fit search the tray runs every frame, the line test, building a grid, and a frame
// of a full board (every item decides about its cube).
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using Tessel::Scripts::Gameplay::BoardPrefabs;
using Tessel::Scripts::Gameplay::Managers::FieldManager;

namespace
{
struct Board
{
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    FieldManager* field = nullptr;
    std::shared_ptr<Tessel::Scripts::LevelsData::ItemTemplate> kind =
        std::make_shared<Tessel::Scripts::LevelsData::ItemTemplate>();

    explicit Board(int n)
    {
        engine::FrameLoop::Instance().Reset();
        engine::Scene::SetActive(scene.get());
        field = BoardPrefabs::BuildField(nullptr, {1000, 1000});
        field->GenerateField(n, n);
    }
    ~Board()
    {
        scene.reset();
        engine::FrameLoop::Instance().Reset();
    }
    // Every cell filled except a 3 × 3 hole at the bottom right: the fit search walks almost every offset.
    void FillButCorner()
    {
        const int n = field->Rows();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (r < n - 3 || c < n - 3) field->GetCell(r, c)->FillCell(kind);
    }
};

const std::vector<engine::Vector2Int> kBigL = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};

void BM_CanPlaceShapeLateFit(benchmark::State& state)
{
    Board board(static_cast<int>(state.range(0)));
    board.FillButCorner();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.field->CanPlaceShape(kBigL));
}
BENCHMARK(BM_CanPlaceShapeLateFit)->Arg(8)->Arg(10);

void BM_CanPlaceShapeNoFit(benchmark::State& state)
{
    Board board(8);
    board.FillButCorner();
    const std::vector<engine::Vector2Int> bar5 = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    for (auto _ : state)
        benchmark::DoNotOptimize(board.field->CanPlaceShape(bar5));
}
BENCHMARK(BM_CanPlaceShapeNoFit);

void BM_GetFilledLinesPreview(benchmark::State& state)
{
    Board board(8);
    board.FillButCorner();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.field->GetFilledLines(true));
}
BENCHMARK(BM_GetFilledLinesPreview);

void BM_GenerateField(benchmark::State& state)
{
    Board board(8);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        board.field->GenerateField(n, n);
        engine::FrameLoop::Instance().Step(1.0f / 60.0f); // the old cells go at the end of the frame
    }
}
BENCHMARK(BM_GenerateField)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FullBoardFrame(benchmark::State& state)
{
    Board board(10);
    board.FillButCorner();
    engine::FrameLoop::Instance().StepFrames(10, 1.0f / 60.0f);
    for (auto _ : state)
        engine::FrameLoop::Instance().Step(1.0f / 60.0f);
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
