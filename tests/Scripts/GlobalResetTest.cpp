// One call puts every module of the engine and the game back as a fresh process has it.
#include "Assets/Scripts/AdService.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/Gameplay/Pool/PoolObject.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeSpawnInputs.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Popups/Popup.h"
#include "Scripts/System/Clock.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/SceneDump.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/services/ApplicationQuit.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureStore.h"
#include "engine/routine/DelayedCall.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/Wait.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LabelFactory.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Tessel::Scripts;
using engine::GlobalState;

namespace
{
// One row of the table: a step that changes a module's state and a check that reads it back. The
// test calls the check twice, expecting false after the step and true after the reset, so it must
// hold for the fresh state and fail for the state its own step leaves.
struct Facade
{
    const char* module; // as the module registers itself
    // Called without a test for emptiness, and an empty std::function throws when called, so a row
    // with nothing to change still needs a lambda with an empty body.
    std::function<void()> dirty;
    // Empty for state that only the module itself can see (caches keyed on state that is reset beside it).
    std::function<bool()> fresh;
};

class BehaviourProbe : public engine::StateMachineBehaviour
{
};

class RoutineHost : public engine::Component
{
};

// Never finishes, so the routine is still counted as running when the check asks before the reset;
// one that ended by itself could bring the count to 0. The wait is what hands control back to the
// caller: without a suspension the loop would spin forever.
engine::Routine Forever()
{
    while (true)
        co_await engine::WaitForSeconds{1};
}

} // namespace

// Runs the table's steps, proves that the changes took where a row has a check, resets once and
// repeats the checks with the opposite expectation. The last loop goes from the registered names
// to the rows and not the other way, so a row whose module no longer registers goes unnoticed.
TEST(GlobalReset, LeavesEveryModuleFreshAndEveryRegisteredModuleIsChecked)
{
    // The first draws have to come from freshly reset generators, whatever ran earlier in this
    // process, because they serve as the expected values of the random and rule random rows.
    GlobalState::ResetAll();
    // The wide range, about a billion values, makes it very unlikely that a generator in another
    // state gives the same number by chance.
    const int firstDraw = engine::Random::Range(0, 1 << 30);
    const int firstRuleDraw = Gameplay::Model::RuleRandom::Game().Range(0, 1 << 30);
    // Both draws moved their generators on; this reset puts them back at the start before the
    // table's steps run.
    GlobalState::ResetAll();

    // The renderer and the scene are locals whose addresses are handed to the engine, so the
    // engine must have let go of them before the test returns. The reset does that, and their rows
    // check it.
    engine::NullRenderer renderer;
    engine::Scene scene;
    engine::Scene::SetActive(&scene);
    engine::GameObject* object = engine::GameObject::Create("Probe");
    // The cache check compares pointers, so an empty level is enough to tell this one from
    // another.
    auto level = std::make_shared<LevelsData::Level>();
    auto build = [](engine::GameObject* parent) { return engine::GameObject::Create("Probe", parent); };
    // A day long past, so the real date cannot equal it once the clock is reset.
    const std::chrono::year_month_day longAgo{std::chrono::year{2001}, std::chrono::month{2},
                                              std::chrono::day{3}};

    // Lives outside the table because one lambda writes it and another reads it, both by
    // reference. The check has no fixed fresh value to compare with: it asks whether the version
    // differs from the one noted here, so nothing between the step and the first check may move
    // it.
    uint64_t filledBefore = 0;
    const Facade facades[] = {
        // The engine.
        {"frame loop",
         []
         {
             // Changes both values the check reads: the rate from 60 to 30 and the frame count
             // from 0 to 2. The check needs both back, so a reset that restores just one of them
             // still fails.
             engine::FrameLoop::SetTargetFrameRate(30);
             engine::FrameLoop::Instance().StepFrames(2, 0.1f);
         },
         [] { return engine::FrameLoop::targetFrameRate() == 60 && engine::Time::frameCount() == 0; }},
        {"active scene", [&] { engine::Scene::SetActive(&scene); },
         [] { return engine::Scene::Active() == nullptr; }},
        {"prefabs", [&] { engine::Prefab::Register(engine::Prefab("Reset Probe", build)); },
         [] { return engine::Prefab::Find("Reset Probe") == nullptr; }},
        {"delayed calls", [] { engine::DelayedCall::Run(5, [] {}); },
         [] { return engine::DelayedCall::PendingCount() == 0; }},
        {"routines", [=] { engine::RoutineRunner::Start(object->AddComponent<RoutineHost>(), Forever()); },
         [] { return engine::RoutineRunner::RunningCount() == 0; }},
        {"random", [] { engine::Random::InitState(1); },
         [=] { return engine::Random::Range(0, 1 << 30) == firstDraw && engine::Random::Seed() != 1; }},
        {"log console", [] { engine::Log::SetConsoleEnabled(false); }, {}},
        {"assets", [] { engine::AssetDatabase::SetContentRoot("/reset-probe"); },
         [] { return engine::AssetDatabase::ContentRoot() != "/reset-probe"; }},
        {"prefs", [] { engine::PlayerPrefs::SetInt("ResetProbe", 1); },
         [] { return !engine::PlayerPrefs::HasKey("ResetProbe"); }},
        {"input",
         []
         {
             // The press goes in before the snapshot is taken, so the snapshot includes it and the
             // first check finds Space held.
             engine::Input::PushKey(engine::KeyCode::Space, true);
             engine::Input::TakeSnapshot();
         },
         [] { return !engine::Input::GetKey(engine::KeyCode::Space); }},
        {"screen", [] { engine::Screen::SetSize(123, 456); }, [] { return engine::Screen::width() != 123; }},
        {"tweens", [] { engine::TweenManager::SetCapacity(3000, 900); },
         [] { return engine::TweenManager::tweenCapacity() != 3000; }},
        {"default ease", [] { engine::Tween::SetDefaultEase(engine::Ease::Linear); },
         [] { return engine::Tween::DefaultEase() == engine::Ease::OutQuad; }},
        {"textures", [] { engine::TextureStore::Create(1, 1, {0xffffffffu}); },
         [] { return engine::TextureStore::Count() == 0; }},
        {"procedural sprites", [] { engine::ProceduralSprites::Circle(8); },
         [] { return engine::ProceduralSprites::CachedCount() == 0; }},
        {"renderer", [&] { engine::Renderer::SetCurrent(&renderer); },
         [] { return engine::Renderer::Current() == nullptr; }},
        {"cameras", [] {}, {}},
        {"component casts", [] {}, {}},
        {"change serial", [] {}, {}},
        {"layout", [] {}, {}},
        {"ui", [] {}, {}},
        {"root canvases", [] {}, {}},
        {"event system", [] {}, {}},
        {"label factory",
         []
         {
             engine::LabelFactory::Install([](engine::GameObject*, const std::string&, float,
                                              const engine::Color&) -> engine::Graphic* { return nullptr; },
                                           {});
         },
         [] { return !engine::LabelFactory::installed(); }},
        {"scene dump",
         [] { engine::SceneDump::SetScreenRectProvider([](engine::GameObject*) { return engine::Rect{}; }); },
         [=] { return !engine::SceneDump::ScreenRect(object); }},
        {"fonts", [] { engine::FontLibrary::SetGlobalFont("Reset Probe"); },
         [] { return engine::FontLibrary::GlobalFont() != "Reset Probe"; }},
        {"text cache", [] {}, {}},
        {"mixer", [] { engine::AudioMixer::Main().SetFloat("musicVolume", -30); },
         []
         {
             // Has a defined value in case GetFloat reports failure. Either outcome counts as
             // fresh: no value under that name, or one other than the -30 set by the step.
             float db = 0;
             return !engine::AudioMixer::Main().GetFloat("musicVolume", db) || db != -30;
         }},
        {"audio backend", [] {}, {}},
        {"audio sources", [] {}, {}},
        {"audio clips", [] { engine::AudioClip::SetContentRoot("/reset-probe"); },
         [] { return engine::AudioClip::contentRoot().empty(); }},
        {"physics",
         [] {
             engine::PhysicsWorld::Instance().SetGravity({0, -10});
         },
         [] { return engine::PhysicsWorld::Instance().gravity() == engine::Vector2(0, 0); }},
        {"state behaviours", [] { engine::StateMachineBehaviour::Register<BehaviourProbe>("Reset Probe"); },
         [] { return !engine::StateMachineBehaviour::IsRegistered("Reset Probe"); }},
        {"animation bindings",
         [] {
             engine::AnimationBindings::Register({"Reset Probe", {}, {}});
         },
         [] { return engine::AnimationBindings::Find("Reset Probe") == nullptr; }},
        {"clip resolver",
         [] { engine::AnimatorController::SetDefaultClipResolver([](std::string_view) { return nullptr; }); },
         {}},
        {"services", [] { engine::Services::UseDesktop(); }, [] { return engine::Services::isHeadless(); }},
        {"application", [] { engine::Application::Quit(); },
         [] { return !engine::Application::quitRequested(); }},
        {"quit requests", [] { engine::ApplicationQuit::Request(); },
         [] { return engine::ApplicationQuit::requestCount() == 0; }},
        // The game.
        {"button input block", [] { GUI::CustomButton::BlockInput(true); },
         [] { return !GUI::CustomButton::blockInput(); }},
        {"popup events",
         []
         {
             Popups::Popup::OnOpenPopup().Add(
                 System::Callback<Popups::Popup*>(nullptr, "probe", [](auto*) {}));
             Popups::Popup::OnBeforeCloseAction().Add(
                 System::Callback<Popups::Popup*>(nullptr, "probe", [](auto*) {}));
             Popups::Popup::OnClosePopup().Add(
                 System::Callback<Popups::Popup*>(nullptr, "probe", [](auto*) {}));
         },
         []
         {
             // After the reset all three events must be empty. Before it, one remaining subscriber
             // already makes this false, so the first pass proves only that at least one
             // subscription took.
             return Popups::Popup::OnOpenPopup().Empty() && Popups::Popup::OnBeforeCloseAction().Empty() &&
                    Popups::Popup::OnClosePopup().Empty();
         }},
        {"haptic requests",
         [] { System::HapticFeedback::TriggerHapticFeedback(System::HapticFeedback::HapticForce::Light); },
         [] { return System::HapticFeedback::RecentRequests().empty(); }},
        {"events", [] { System::EventManager::SetGameStatus(Enums::EGameState::Playing); },
         [] { return System::EventManager::GameStatus() == Enums::EGameState::PrepareGame; }},
        {"level cache", [&] { System::GameDataManager::SetLevel(level); },
         [&] { return System::GameDataManager::GetLevel() != level; }},
        {"rule random",
         []
         {
             // Two draws move the generator on, so the check before the reset compares the third
             // number of the sequence with the first. After the reset it takes the first number
             // again. The check itself draws, so calling it twice in a row need not give the same
             // answer.
             Gameplay::Model::RuleRandom::Game().Range(0, 9);
             Gameplay::Model::RuleRandom::Game().Range(0, 9);
         },
         [=] { return Gameplay::Model::RuleRandom::Game().Range(0, 1 << 30) == firstRuleDraw; }},
        {"piece spawn inputs", [] { Gameplay::ShapeSpawnInputs::Current().classicScore = [] { return 9; }; },
         [] { return !Gameplay::ShapeSpawnInputs::Current().classicScore; }},
        {"ad service", [] { AdService::onAdAvailable().Add(System::Callback<>(nullptr, "probe", [] {})); },
         [] { return AdService::onAdAvailable().Empty(); }},
        {"wall clock", [&] { System::Clock::Set(longAgo); },
         [&] { return System::Clock::Today() != std::chrono::sys_days{longAgo}; }},
        {"scene loader",
         []
         {
             System::SceneLoader::OnSceneLoadedCallback.Add(
                 System::Callback<engine::Scene*>(nullptr, "probe", [](engine::Scene*) {}));
         },
         [] { return System::SceneLoader::OnSceneLoadedCallback.Empty(); }},
        // A reset moves the version on, so no fit worked out before it is taken as still good.
        {"cell fills", [&] { filledBefore = Gameplay::Cell::FilledVersion(); },
         [&] { return Gameplay::Cell::FilledVersion() != filledBefore; }},
        {"cell item pools", [] { Gameplay::Cell::CustomItemPools().GetOrCreatePool("Reset Probe"); },
         [] { return !Gameplay::Cell::CustomItemPools().Has("Reset Probe"); }},
        {"piece item pools", [] { Gameplay::Shape::CustomItemPools().GetOrCreatePool("Reset Probe"); },
         [] { return !Gameplay::Shape::CustomItemPools().Has("Reset Probe"); }},
        {"pools", [] { Gameplay::Pool::PoolObject::pools["Reset Probe"] = {}; },
         [] { return Gameplay::Pool::PoolObject::pools.empty(); }},
        {"pool settings", [] { Gameplay::Pool::PoolObject::PoolingEnabled(); }, {}},
        {"item overlays", [] {}, {}},
        {"combo text animation", [] {}, {}},
        {"localization",
         [] { Localization::LocalizationManager::LoadLanguage(Localization::SystemLanguage::Persian); },
         [] { return !Localization::LocalizationManager::RequestedLanguage().has_value(); }},
        {"map pictures", [] {}, {}},
        {"map appear animation", [] {}, {}},
    };

    // Set after the last reset, since a reset drops the root. It holds until the assets row points
    // the root at /reset-probe; the steps of later rows, localization among them, run with that
    // one.
    engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
    // The steps all run before the first check, so the changes pile up and one reset has to undo
    // the whole of them. A step must therefore not undo what an earlier row changed.
    for (const Facade& f : facades)
        f.dirty();
    // Guards against rows that test nothing: if a step had no effect, the check after the reset
    // would pass even for a module that is not reset.
    for (const Facade& f : facades)
    {
        // A row without a check only accounts for the module's name; calling the empty function
        // would throw.
        if (f.fresh)
        {
            EXPECT_FALSE(f.fresh()) << f.module << ": the probe did not change it";
        }
    }

    // The call under test. Nothing else runs between the two passes, so a check that turns from
    // false to true does so because of it.
    GlobalState::ResetAll();
    for (const Facade& f : facades)
    {
        if (f.fresh)
        {
            EXPECT_TRUE(f.fresh()) << f.module << " kept its state through the reset";
        }
    }

    // A module that registers a reset must have a row above, so its reset is looked at too.
    for (const std::string& name : GlobalState::Modules())
        EXPECT_TRUE(std::any_of(std::begin(facades), std::end(facades),
                                [&](const Facade& f) { return name == f.module; }))
            << "no row for the module \"" << name << "\"";
    // The checks themselves drew random numbers, so a last reset hands the next test in this
    // process fresh modules.
    GlobalState::ResetAll();
}
