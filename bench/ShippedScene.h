#pragma once
// The shipped game scene for the benchmarks that measure a whole screen, set up as the headless app sets it
// up: a 1080 x 1920 screen, fresh input and frame loop, the shipped content, seed 5 and preferences in memory
// with the tutorial done. Preferences a benchmark needs go between the constructor and Build().
#include "Scripts/GameScene.h"
#include "Scripts/System/GameDataManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include <memory>

class ShippedScene
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    Tessel::Scripts::GameSceneObjects objects;

    ShippedScene()
    {
        StartEngine(*scene);
        engine::Random::InitState(5);
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::SetInt("tutorial", 1);
    }
    ~ShippedScene()
    {
        scene.reset();
        engine::FrameLoop::Instance().Reset();
        Tessel::Scripts::System::GameDataManager::SetLevel(nullptr);
        engine::PlayerPrefs::Close();
    }
    ShippedScene(const ShippedScene&) = delete;
    ShippedScene& operator=(const ShippedScene&) = delete;

    // The scene's objects built as the app builds them; no frame has run yet.
    void Build()
    {
        Tessel::Scripts::GameScene::RegisterContent();
        engine::ConstructionScope scope;
        objects = Tessel::Scripts::GameScene::BuildObjects();
    }

    // The engine's side alone, for a benchmark that builds its own objects into `active`.
    static void StartEngine(engine::Scene& active)
    {
        engine::Log::SetConsoleEnabled(false);
        engine::FrameLoop::Instance().Reset();
        engine::Scene::SetActive(&active);
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        engine::Input::Install();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    }

    static void Step(int frames, float dt = kFrame) { engine::FrameLoop::Instance().StepFrames(frames, dt); }
};
