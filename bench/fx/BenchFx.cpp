#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include <benchmark/benchmark.h>

namespace
{
engine::ParticleSystem* MakeSystem(int count)
{
    auto* go = engine::GameObject::Create("Particles");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.maxParticles = count;
    ps->main.startLifetime = 1e30f; // never dies, however many iterations run
    ps->main.gravityModifier = 0.5f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        engine::ColorGradient::Between(engine::Color::White(), engine::Color::Clear());
    ps->sizeOverLifetime.enabled = true;
    ps->Emit(count);
    return ps;
}
} // namespace

// One frame of motion for a full system (the line bursts use a few hundred particles each).
static void BM_ParticleSimulate(benchmark::State& state)
{
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    auto* ps = MakeSystem(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ps->Simulate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_ParticleSimulate)->Arg(100)->Arg(1000);

// Building the quads of a full system into the frame's draw list.
static void BM_ParticlePopulate(benchmark::State& state)
{
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    auto* ps = MakeSystem(static_cast<int>(state.range(0)));
    engine::DrawList list;
    for (auto _ : state)
    {
        list.Clear();
        ps->Populate(list, engine::UiDrawContext{});
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_ParticlePopulate)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
