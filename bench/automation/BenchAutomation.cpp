// What a scripted check pays: dumping a full scene, parsing a long script, one frame's input snapshot.
#include "engine/automation/SceneDump.h"
#include "engine/automation/ScriptParser.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
// A small component that adds two fields to the dump, so the benchmark also pays for writing
// component state.
class Cell : public engine::Component
{
public:
    int kind = 3;
    void DumpState(nlohmann::json& s) const override
    {
        s["kind"] = kind;
        s["busy"] = true;
    }
};

// 2,000 objects: 20 groups of 100 cells, each with a state and a rectangle.
void SceneDump2000(benchmark::State& state)
{
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    // Each group object counts as one of its hundred: 20 * (1 + 99) = 2,000.
    for (int g = 0; g < 20; ++g)
    {
        auto* group = engine::GameObject::Create("Group " + std::to_string(g));
        for (int i = 0; i < 99; ++i)
            engine::GameObject::Create("Cell " + std::to_string(i), group)->AddComponent<Cell>();
    }
    // A constant rectangle keeps layout work out of the measurement while every object still gets
    // one written.
    engine::SceneDump::SetScreenRectProvider(
        [](engine::GameObject*) -> std::optional<engine::Rect> {
            return engine::Rect{10, 20, 30, 40};
        });
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SceneDump::ToString(scene, {1080, 1920}));
    // The provider is set on the class, not on this scene, so it would otherwise stay in force
    // after the benchmark.
    engine::SceneDump::SetScreenRectProvider({});
    scene.Clear();
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(SceneDump2000)->Unit(benchmark::kMillisecond);

void ParseScript1000Lines(benchmark::State& state)
{
    std::string script;
    // Each pass appends ten lines, the comment line included, so 100 passes give 1,000.
    for (int i = 0; i < 100; ++i)
        script += "# step\nframes 2\ndown 10 20\nmove 30 40\nup 30 40\ndrag 0 0 100 100 0.2\n"
                  "touch 1 began 5 5\nkey escape\nclick Canvas/Game/Tray/Slot 1\nwait 0.5\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ScriptParser::Parse(script));
}
BENCHMARK(ParseScript1000Lines)->Unit(benchmark::kMicrosecond);

// Five fingers moving and a key held: the per-frame cost every frame pays.
void InputSnapshot(benchmark::State& state)
{
    engine::Input::Reset();
    for (int f = 0; f < 5; ++f)
        engine::Input::PushTouch(f, engine::TouchPhase::Began, {10.0f * f, 10});
    engine::Input::PushKey(engine::KeyCode::Space, true);
    // Takes in the touch starts and the key press before timing, so the loop measures moves only.
    engine::Input::TakeSnapshot();
    float x = 0;
    for (auto _ : state)
    {
        // The positions change on every frame, so no snapshot repeats the one before.
        x += 1;
        for (int f = 0; f < 5; ++f)
            engine::Input::PushTouch(f, engine::TouchPhase::Moved, {x + f, 10});
        engine::Input::PushMouseMove({x, 5});
        engine::Input::TakeSnapshot();
        benchmark::DoNotOptimize(engine::Input::touchCount());
    }
    // Input is shared state, so the held key and the five touches are cleared for whatever runs
    // next.
    engine::Input::Reset();
}
BENCHMARK(InputSnapshot);
} // namespace

BENCHMARK_MAIN();
