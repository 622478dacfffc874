// Shaping and layout of a label that does not change (served by the cache) against one whose text changes
// every time (a running score): the second pays for bidi, fallback, shaping, wrapping and, with rasterising,
// pixels.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Text.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace
{
// Indexed by the benchmarks' argument: 0 is plain English, 1 mixes Persian words and digits with
// Latin ones, so its layout has to handle both directions in one line.
const char* const kLabels[] = {"Score 12840 of the best 20000", "امتیاز ۱۲۸۴۰ از بهترین 20000 points"};

// Shared by the three layout benchmarks, so that their times differ by the work done and not by
// size, width or alignment.
TextSettings Settings()
{
    TextSettings s;
    s.fontSize = 40;
    s.width = 600;
    s.alignment = TextAnchor::MiddleCenter;
    return s;
}

void Setup()
{
    Log::SetConsoleEnabled(false);
    FontLibrary::SetContentRoot(TESSEL_CONTENT_DIR);
}

void BM_LayoutCached(benchmark::State& state)
{
    Setup();
    const std::string text = kLabels[state.range(0)];
    const TextSettings s = Settings();
    // Lays the text out once before the timing, so the loop repeats a request the cache has
    // already seen with the same text and settings.
    TextCache::Layout(text, s);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCache::Layout(text, s));
    state.SetLabel(state.range(0) ? "persian" : "english");
}
BENCHMARK(BM_LayoutCached)->Arg(0)->Arg(1);

void BM_LayoutUncached(benchmark::State& state)
{
    Setup();
    const std::string base = kLabels[state.range(0)];
    const TextSettings s = Settings();
    // The counter is appended to the label, so the text changes from one iteration to the next.
    // Building that string is part of the time measured.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCache::Layout(base + " " + std::to_string(i++), s));
    state.SetLabel(state.range(0) ? "persian" : "english");
}
BENCHMARK(BM_LayoutUncached)->Arg(0)->Arg(1);

void BM_LayoutAndRasterizeUncached(benchmark::State& state)
{
    Setup();
    const std::string base = kLabels[state.range(0)];
    const TextSettings s = Settings();
    int i = 0;
    for (auto _ : state)
    {
        // The layout is made as in BM_LayoutUncached and then turned into pixels, so the two
        // benchmarks are read against each other to see what rasterising adds.
        const auto layout = TextCache::Layout(base + " " + std::to_string(i++), s);
        benchmark::DoNotOptimize(TextRasterizer::Rasterize(*layout));
    }
    state.SetLabel(state.range(0) ? "persian" : "english");
}
BENCHMARK(BM_LayoutAndRasterizeUncached)->Arg(0)->Arg(1);

// A whole frame's UI draw pass over 50 unchanged labels: what an idle screen of text costs.
void BM_FiftyUnchangedLabelsPerFrame(benchmark::State& state)
{
    Setup();
    Scene scene;
    Scene::SetActive(&scene);
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < 50; ++i)
    {
        GameObject* go = GameObject::CreateWith<RectTransform>("Label", root);
        go->GetComponent<RectTransform>()->SetSizeDelta({500, 60});
        // The labels are 36 apart and 60 high, so neighbours overlap; their y runs from -900 for
        // the first to 864 for the last.
        go->GetComponent<RectTransform>()->SetAnchoredPosition({0, -900.0f + i * 36});
        auto* text = go->AddComponent<Text>();
        // English and Persian labels alternate, and the number makes all 50 texts different, so no
        // two can share a layout by having the same text.
        text->SetText(std::string(kLabels[i % 2]) + " " + std::to_string(i));
    }
    DrawList list;
    // The first pass is left out of the timing because it meets all the labels for the first time;
    // the loop then measures passes in which nothing has changed.
    UiSystem::BuildDrawList(list);
    for (auto _ : state)
    {
        UiSystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.QuadCount());
    }
    // The scene is a local object, so it stops being the active one before it is destroyed at the
    // end of the function; otherwise the active pointer would outlive it.
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_FiftyUnchangedLabelsPerFrame);
} // namespace

BENCHMARK_MAIN();
