// Turning the shipped game screen, with a Classic game running, between portrait (1080 x 1920) and landscape
// (1920 x 1080): one iteration is one turn and the frame that lays the screen out again, beside a plain frame
// of the same screen that does not turn.
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/GameScene.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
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

void BM_TurnGameScreen(benchmark::State& state)
{
    GameScreen g;
    auto* manager = engine::FindObjectOfType<GUI::Orientation::OrientationManager>();
    bool landscape = false;
    for (auto _ : state)
    {
        landscape = !landscape;
        if (landscape)
            engine::Screen::SetSize(1920, 1080);
        else
            engine::Screen::SetSize(1080, 1920);
        GameScreen::Step(1);
    }
    if (manager) state.counters["objects"] = static_cast<double>(manager->RegisteredCount());
    state.counters["turns"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurnGameScreen)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrameWithoutTurning(benchmark::State& state)
{
    GameScreen g;
    for (auto _ : state)
        GameScreen::Step(1);
}
BENCHMARK(BM_GameScreenFrameWithoutTurning)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
