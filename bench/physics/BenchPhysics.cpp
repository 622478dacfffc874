/*
 * Times point queries and a physics step against a scene of 64 hit areas tagged "Cell". Each
 * benchmark builds its own Board, which makes its scene active before creating objects and tears
 * it down on return. The two query benchmarks ask at the centres of cells; the third adds a body
 * and steps the whole frame loop instead.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxHitArea.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include <benchmark/benchmark.h>
#include <memory>

using namespace engine;

namespace
{
// An 8 × 8 grid of cells under a board and a tray of three pieces of 25 blocks: what a drag queries.
struct Board
{
    Board()
    {
        Log::SetConsoleEnabled(false);
        // The frame loop is one shared instance, and the library may call a benchmark function
        // several times while it settles on an iteration count, so each Board starts from a reset
        // loop.
        FrameLoop::Instance().Reset();
        scene = std::make_unique<Scene>();
        Scene::SetActive(scene.get());
        GameObject* grid = GameObject::Create("Grid");
        // Halves the spacing: the cell in row 2, column 3 is at local (3, -2) and so at (1.5, -1)
        // in the world, which is why the queries multiply by 0.5.
        grid->transform()->SetLocalScale({0.5f, 0.5f, 1});
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
            {
                GameObject* cell = GameObject::Create("Cell", grid);
                cell->SetTag("Cell");
                cell->transform()->SetLocalPosition({float(c), float(-r), 0});
                cell->AddComponent<BoxHitArea>()->SetSize({0.95f, 0.95f});
            }
    }
    ~Board()
    {
        scene.reset();
        FrameLoop::Instance().Reset();
    }
    std::unique_ptr<Scene> scene;
};

void BM_OverlapPointOnGrid(benchmark::State& state)
{
    Board board;
    int i = 0;
    for (auto _ : state)
    {
        // Walks the grid row by row and wraps after 64 queries: i = 10 gives column 2, row 1, the
        // point (1, -0.5).
        const float x = float(i % 8) * 0.5f, y = -float((i / 8) % 8) * 0.5f;
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, y}, "Cell"));
        ++i;
    }
}
BENCHMARK(BM_OverlapPointOnGrid);

// One piece of 25 blocks asking for the cell under each block, as a drag does every frame.
void BM_PieceDropQuery(benchmark::State& state)
{
    // The blocks form a 5 x 5 square, so b = 7 asks at (1, -0.5). The time reported is for all 25
    // queries.
    Board board;
    for (auto _ : state)
        for (int b = 0; b < 25; ++b)
            benchmark::DoNotOptimize(
                Physics2D::RaycastPoint({float(b % 5) * 0.5f, -float(b / 5) * 0.5f}, "Cell"));
}
BENCHMARK(BM_PieceDropQuery);

void BM_StepWithSpinningWheel(benchmark::State& state)
{
    Board board;
    GameObject* wheel = GameObject::Create("Wheel");
    RigidBody2D* rb = wheel->AddComponent<RigidBody2D>();
    wheel->AddComponent<BoxHitArea>()->SetSize({2, 2});
    // Keeps the body awake, so an iteration does not turn into the cheaper step of a sleeping one.
    rb->SetSleepingAllowed(false);
    for (auto _ : state)
    {
        rb->AddTorque(5);
        FrameLoop::Instance().Step(0.02f);
    }
}
BENCHMARK(BM_StepWithSpinningWheel);
} // namespace

BENCHMARK_MAIN();
