// Opening and closing the Failed popup over the shipped game screen with a Classic game running: one
// iteration opens it, steps 60 fps frames until it is shown, closes it and steps until it is off the stack
// and destroyed. `showSeconds` is the game time from the open call until the popup has appeared; past 0.3 s
// the benchmark fails.
#include "Scripts/GameScene.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/Popups/PopupPrefabs.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
using namespace Tessel::Scripts;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kShowTarget = 0.3f; // seconds from the open call until the popup has appeared

struct GameScreen
{
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    GameSceneObjects objects;

    GameScreen()
    {
        engine::Log::SetConsoleEnabled(false);
        engine::FrameLoop::Instance().Reset();
        engine::Scene::SetActive(scene.get());
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        engine::Input::Install();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        engine::Random::InitState(5);
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::SetInt("tutorial", 1);
        GameScene::RegisterContent();
        {
            engine::ConstructionScope scope;
            objects = GameScene::BuildObjects();
        }
        Step(1);
        objects.managers.loader->StartGameSceneClassic();
        Step(40);
    }
    ~GameScreen()
    {
        scene.reset();
        engine::FrameLoop::Instance().Reset();
        System::GameDataManager::SetLevel(nullptr);
        engine::PlayerPrefs::Close();
    }
    static void Step(int frames) { engine::FrameLoop::Instance().StepFrames(frames, kFrame); }
};

void BM_OpenAndCloseFailedPopup(benchmark::State& state)
{
    GameScreen g;
    Popups::MenuManager* menu = g.objects.managers.menuManager;
    const engine::Prefab& failed = Popups::PopupPrefabs::FailedPrefab();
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
    const engine::Prefab& failed = Popups::PopupPrefabs::FailedPrefab();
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
