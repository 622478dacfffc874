// Turning the shipped game screen, with a Classic game running, between portrait (1080 x 1920) and landscape
// (1920 x 1080): one iteration is one turn and the frame that lays the screen out again, beside a plain frame
// of the same screen that does not turn. The same for the Adventure map, whose page of levels is laid out
// again on each turn.
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/System/SceneLoader.h"
#include "bench/ShippedScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace Tessel::Scripts;

struct GameScreen : ShippedScene
{
    GameScreen()
    {
        Build();
        Step(1);
        objects.managers.loader->StartGameSceneClassic();
        Step(40);
    }
};

// Each iteration turns the screen the other way and lays the frame out again.
template <class Scene> void TurnEachIteration(benchmark::State& state)
{
    bool landscape = false;
    for (auto _ : state)
    {
        landscape = !landscape;
        if (landscape)
            engine::Screen::SetSize(1920, 1080);
        else
            engine::Screen::SetSize(1080, 1920);
        Scene::Step(1);
    }
}

void BM_TurnGameScreen(benchmark::State& state)
{
    GameScreen g;
    auto* manager = engine::FindObjectOfType<GUI::Orientation::OrientationManager>();
    TurnEachIteration<GameScreen>(state);
    if (manager) state.counters["objects"] = static_cast<double>(manager->RegisteredCount());
    state.counters["turns"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurnGameScreen)->Unit(benchmark::kMicrosecond);

struct MapScreen : ShippedScene
{
    MapScreen()
    {
        Build();
        Step(1);
        objects.managers.loader->StartMapScene();
        Step(10);
    }
};

void BM_TurnMap(benchmark::State& state)
{
    MapScreen m;
    TurnEachIteration<MapScreen>(state);
    state.counters["turns"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurnMap)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrameWithoutTurning(benchmark::State& state)
{
    GameScreen g;
    for (auto _ : state)
        GameScreen::Step(1);
}
BENCHMARK(BM_GameScreenFrameWithoutTurning)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
