// One frame of the core: a scene of 2,000 updating objects, and 1,000 waiting routines.
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include <benchmark/benchmark.h>
#include <memory>

using namespace engine;

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// Each benchmark declares a World first, since Create is given only a name and relies on the scene
// made active here. The loop is a singleton shared by all benchmarks in the process, so it is
// reset on entry and again on exit.
struct World
{
    World()
    {
        Log::SetConsoleEnabled(false);
        FrameLoop::Instance().Reset();
        scene = std::make_unique<Scene>();
        Scene::SetActive(scene.get());
    }
    ~World()
    {
        // Objects and their routines go while the loop is still as they knew it; only then is the
        // loop reset.
        scene.reset();
        FrameLoop::Instance().Reset();
    }
    std::unique_ptr<Scene> scene;
};

class Counter : public Component
{
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class Waiter : public Component
{
public:
    // A million seconds at 1/60 s a frame is 60 million frames, far more than a run steps through.
    static Routine Sleep() { co_await WaitForSeconds{1.0e6f}; }
    // It has no exit, so it stays in the running count until its owner is destroyed with the
    // scene.
    static Routine Spin()
    {
        for (;;)
            co_await NextFrame{};
    }
};

void BM_SceneUpdate(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("Object")->AddComponent<Counter>();
    FrameLoop::Instance().Step(Frame); // Awake / Start out of the way
    for (auto _ : state)
        FrameLoop::Instance().Step(Frame);
    // Counts object updates, not frames: with 2,000 objects, 10 iterations report 20,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneUpdate)->Arg(2000);

// Routines that wait seconds that never elapse: the cost of checking them each frame.
void BM_WaitingRoutines(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("R")->AddComponent<Waiter>()->StartCoroutine(Waiter::Sleep());
    FrameLoop::Instance().Step(Frame);
    // An exact match rules out both routines that failed to start and ones left from an earlier
    // benchmark. After the error the timed loop does not run, so no figure is given for an empty
    // frame.
    if (RoutineRunner::RunningCount() != count) state.SkipWithError("routines did not start");
    for (auto _ : state)
        FrameLoop::Instance().Step(Frame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000);

// Routines that resume every frame.
void BM_NextFrameRoutines(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("R")->AddComponent<Waiter>()->StartCoroutine(Waiter::Spin());
    FrameLoop::Instance().Step(Frame);
    if (RoutineRunner::RunningCount() != count) state.SkipWithError("routines did not start");
    for (auto _ : state)
        FrameLoop::Instance().Step(Frame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NextFrameRoutines)->Arg(1000);

// The runner alone, without the scene's hook passes.
void BM_RoutineRunnerStep(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("R")->AddComponent<Waiter>()->StartCoroutine(Waiter::Sleep());
    // Calls the runner directly, without FrameLoop::Step. No item count is set, so the time per
    // iteration covers all 1,000 routines together.
    for (auto _ : state)
        RoutineRunner::StepFrame();
}
BENCHMARK(BM_RoutineRunnerStep);
} // namespace

BENCHMARK_MAIN();
