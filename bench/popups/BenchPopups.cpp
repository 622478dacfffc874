// Opening and closing the lost Classic game's card over the shipped game screen with a Classic game running:
// one iteration opens it, steps 60 fps frames until it is shown, closes it and steps until it is off the
// stack and destroyed. `showSeconds` is the game time from the open call until the popup has appeared; past
// 0.3 s the benchmark fails.
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/LevelPopupPrefabs.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/System/SceneLoader.h"
#include "bench/ShippedScene.h"
#include "engine/core/GameObject.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace Tessel::Scripts;

constexpr float kFrame = ShippedScene::kFrame;
constexpr float kShowTarget = 0.3f; // seconds from the open call until the popup has appeared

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

void BM_OpenAndCloseFailedPopup(benchmark::State& state)
{
    GameScreen g;
    Popups::MenuManager* menu = g.objects.managers.menuManager;
    const engine::Prefab& failed = Popups::LevelPopupPrefabs::FailedClassicPrefab();
    int showFrames = 0;
    for (auto _ : state)
    {
        Popups::Popup* popup = menu->ShowPopup(&failed);
        int frames = 0;
        while (popup->phase() == Popups::Popup::Phase::Opening && frames < 120)
        {
            GameScreen::Step(1);
            ++frames;
        }
        showFrames = frames;
        const engine::WeakRef<engine::GameObject> object(popup->gameObject());
        popup->Close();
        for (int n = 0; object && n < 120; ++n)
            GameScreen::Step(1);
        if (object || menu->IsAnyPopupOpened())
        {
            state.SkipWithError("the popup did not close");
            break;
        }
    }
    state.counters["showSeconds"] = showFrames * kFrame;
    // A popup that takes longer than this to appear feels like a missed tap.
    if (showFrames * kFrame > kShowTarget) state.SkipWithError("the popup took more than 0.3 s to appear");
}
BENCHMARK(BM_OpenAndCloseFailedPopup)->Unit(benchmark::kMillisecond);

// The frame a player waits on: the open call (the card built from its template, pushed, the fader started)
// and the first frame drawn with it. The close is outside the timing.
void BM_OpenFailedPopupFirstFrame(benchmark::State& state)
{
    GameScreen g;
    Popups::MenuManager* menu = g.objects.managers.menuManager;
    const engine::Prefab& failed = Popups::LevelPopupPrefabs::FailedClassicPrefab();
    for (auto _ : state)
    {
        Popups::Popup* popup = menu->ShowPopup(&failed);
        GameScreen::Step(1);
        state.PauseTiming();
        popup->CloseInstant();
        GameScreen::Step(2);
        if (menu->IsAnyPopupOpened())
        {
            state.SkipWithError("the popup did not close");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFailedPopupFirstFrame)->Unit(benchmark::kMicrosecond);

// The same game screen's frame with no popup, to read the one above against.
void BM_GameScreenFrame(benchmark::State& state)
{
    GameScreen g;
    for (auto _ : state)
        GameScreen::Step(1);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
