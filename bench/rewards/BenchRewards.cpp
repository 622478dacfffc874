// The lucky-spin wheel while it turns. BM_WheelBodyStep: one 0.02 s physics step of the wheel's body alone,
// under torque and angular drag. BM_SpinningWheelFrame: one 60 fps frame of the shipped scene with the wheel
// popup open over the main menu and the wheel kept turning (its segments, bulbs and the layout they move).
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Reward/LuckySpin.h"
#include "Scripts/System/Clock.h"
#include "bench/ShippedScene.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
using namespace Tessel::Scripts;

constexpr float kFrame = 1.0f / 60.0f;

void BM_WheelBodyStep(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::FrameLoop::Instance().Reset();
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::SetActive(scene.get());
    engine::RigidBody2D* body = nullptr;
    {
        engine::ConstructionScope scope;
        body = engine::GameObject::Create("Wheel")->AddComponent<engine::RigidBody2D>();
        body->SetGravityScale(0);
        body->SetInertia(1);
        body->SetAngularDrag(0.5f);
        body->SetSleepingAllowed(false);
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezePosition);
    }
    engine::FrameLoop::Instance().StepFrames(1, kFrame);
    for (auto _ : state)
    {
        body->AddTorque(8);
        engine::PhysicsWorld::Instance().Step(0.02f);
        benchmark::DoNotOptimize(body->angularVelocity());
    }
    state.counters["degreesPerSecond"] = body->angularVelocity();
    scene.reset();
    engine::FrameLoop::Instance().Reset();
}
BENCHMARK(BM_WheelBodyStep);

void BM_SpinningWheelFrame(benchmark::State& state)
{
    ShippedScene shipped;
    engine::PlayerPrefs::SetString("DailyBonusDay", System::Clock::FormatDate(System::Clock::Today()));
    shipped.Build();
    ShippedScene::Step(30);
    auto* wheel = shipped.objects.managers.menuManager->ShowPopup<Popups::Reward::LuckySpin>();
    ShippedScene::Step(30);
    engine::RigidBody2D* body = wheel->rb.Get();
    body->SetAngularVelocity(360);
    for (auto _ : state)
    {
        // Kept turning at a steady speed, as in the middle of a spin.
        body->AddTorque(body->angularDrag() * 6.28f);
        engine::FrameLoop::Instance().Step(kFrame);
    }
    state.counters["degreesPerSecond"] = body->angularVelocity();
}
BENCHMARK(BM_SpinningWheelFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
