// One frame of 1,000 running tweens.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// Gives each benchmark an empty scene and an empty tween manager, so tweens left endless by one
// run are not stepped in the next.
struct World
{
    World()
    {
        Log::SetConsoleEnabled(false);
        FrameLoop::Instance().Reset();
        TweenManager::Clear();
        // Set before any tween exists; 1250 leaves room above the 1,000 that the benchmarks
        // create.
        TweenManager::SetCapacity(1250, 512);
        scene = std::make_unique<Scene>();
        Scene::SetActive(scene.get());
    }
    ~World()
    {
        // The tweens go before the scene, because they target transforms of its objects and must
        // not outlive them.
        TweenManager::Clear();
        scene.reset();
        FrameLoop::Instance().Reset();
    }
    std::unique_ptr<Scene> scene;
};

// Endless yoyo loops: the tweens never end, so every iteration steps the same 1,000.
void BM_TransformTweens(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        Transform* t = GameObject::Create("T")->transform();
        // For 1,000 tweens this makes 334 moves, 333 scales and 333 rotations. Their lengths of 1,
        // 0.5 and 0.7 s are 60, 30 and 42 frames, so the three kinds mostly turn back on different
        // frames.
        switch (i % 3)
        {
        case 0:
            Tween::Move(t, {1, 2, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::Scale(t, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            break;
        default:
            Tween::LocalRotate(t, {0, 0, 90}, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
        }
    }
    // One update before the timing keeps the tweens' first step out of the measurement.
    TweenManager::Update(Frame, Frame);
    for (auto _ : state)
        TweenManager::Update(Frame, Frame);
    // Counting tweens and not frames makes the reported rate tweens stepped per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformTweens)->Arg(1000);

void BM_FloatTweens(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    // Sized once and not resized afterwards: each callback holds the vector by reference and its
    // own index by copy, and writes only its own slot.
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        Tween::Float(0, 1, 2.0f, [&values, i](float v) { values[static_cast<size_t>(i)] = v; })
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state)
    {
        TweenManager::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FloatTweens)->Arg(1000);

// 250 sequences of four tweens each (1,000 tweens), as pulses and flights are built.
void BM_SequencedTweens(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 250; ++i)
    {
        Transform* t = GameObject::Create("S")->transform();
        // One loop lasts 0.9 s: scale up until 0.3, scale down together with the move up until
        // 0.6, then the move down. The joined move starts with the tween appended just before it.
        Sequence::Create()
            .Append(Tween::Scale(t, 1.2f, 0.3f))
            .Append(Tween::Scale(t, 1.0f, 0.3f))
            .Join(Tween::LocalMoveY(t, 1.0f, 0.3f))
            .Append(Tween::LocalMoveY(t, 0.0f, 0.3f))
            .SetLoops(-1);
    }
    for (auto _ : state)
        TweenManager::Update(Frame, Frame);
    // Counts the 250 x 4 tweens built, although in each sequence only one or two of the four are
    // under way at a time.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SequencedTweens);

// The same 1,000 transform tweens through a whole frame of the loop (empty scene hooks).
void BM_FrameWithTweens(benchmark::State& state)
{
    // These are all one-second moves, not the mix of three kinds in BM_TransformTweens, which
    // matters when the two times are compared.
    World world;
    for (int i = 0; i < 1000; ++i)
        Tween::Move(GameObject::Create("T")->transform(), {1, 2, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state)
        FrameLoop::Instance().Step(Frame);
}
BENCHMARK(BM_FrameWithTweens);
} // namespace

BENCHMARK_MAIN();
