/*
 * Times Animator::Evaluate over a set of objects that share one parsed controller. Parsing and
 * object creation happen before the timed loop, so they do not count. Each iteration advances
 * every animator by a sixtieth of a second, and nothing sets Press, so the transition that needs
 * it is never taken.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// A screen's worth of animated buttons: each frame advances and writes a looping three-curve clip.
static void BM_AnimatorEvaluate(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Scene scene;
    // The scene is made active before any object is created, so the objects land in it.
    engine::Scene::SetActive(&scene);
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [ { "name": "Press", "type": "trigger" } ],
      "layers": [ { "states": [
        { "name": "Idle", "loop": true, "clip": { "curves": [
          { "property": "Transform.localScale.x", "keys": [[0, 1], [0.5, 1.05], [1, 1]] },
          { "property": "Transform.localScale.y", "keys": [[0, 1], [0.5, 1.05], [1, 1]] },
          { "property": "RectTransform.anchoredPosition.y", "interpolation": "smooth", "keys": [[0, 0], [0.5, 4], [1, 0]] } ] } },
        { "name": "Pressed", "clip": { "length": 0.2 } } ],
        "transitions": [ { "from": "Idle", "to": "Pressed", "conditions": [ { "parameter": "Press" } ] },
                         { "from": "Pressed", "to": "Idle", "hasExitTime": true } ] } ] })"),
                                                           "Bench");
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Button");
        auto* a = go->AddComponent<engine::Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    for (auto _ : state)
        for (auto* a : animators)
            a->Evaluate(1.0f / 60.0f);
    // Counts one item per animator and iteration, so the rates for 10 and 100 animators compare
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Cleared before the local scene is destroyed, so no dangling pointer stays behind.
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_AnimatorEvaluate)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
