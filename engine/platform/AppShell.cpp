#include "engine/platform/AppShell.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Color.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/SceneCatalog.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/LocalAdNetwork.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

namespace engine
{
namespace
{
void OpenPreferences(const std::string& dataDir)
{
    std::filesystem::path dir = dataDir;
    if (dir.empty())
    {
        if (char* p = SDL_GetPrefPath("Tessel", "Tessel"))
        {
            dir = p;
            SDL_free(p);
        }
    }
    if (dir.empty())
    {
        Log::Error("no preferences directory; preferences are kept in memory only");
        PlayerPrefs::OpenInMemory();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    PlayerPrefs::Open(dir);
}

void SetContentRoot(const std::string& contentDir)
{
    // Sounds are looked up under the same root: a chosen folder must reach them too.
    if (!contentDir.empty())
        AssetDatabase::SetContentRoot(contentDir);
    else if (char* base = SDL_GetBasePath())
    {
        const auto found = AssetDatabase::FindContentRoot(base);
        SDL_free(base);
        if (!found.empty()) AssetDatabase::SetContentRoot(found);
    }
    AudioClip::SetContentRoot(AssetDatabase::ContentRoot().string());
}

// The local ad network's behaviour, the analytics file and the clock, as the command line asks.
void ConfigureLocalServices(const AppOptions& options)
{
    if (LocalAdNetwork* ads = Services::localAds())
        ads->SetBehaviour(
            LocalAdNetwork::BehaviourFromName(options.ads).value_or(LocalAdNetwork::Behaviour::Fill));
    if (options.analytics == "off")
        Services::analytics().SetFile({});
    else if (!options.analytics.empty())
        Services::analytics().SetFile(options.analytics);
    else if (!PlayerPrefs::FilePath().empty())
        Services::analytics().SetFile((PlayerPrefs::FilePath().parent_path() / "analytics.jsonl").string());
    if (options.now)
        if (auto now = WallClock::Parse(options.now->c_str())) WallClock::Set(*now);
}

// The window (or page, or headless stand-in) and the scene of one run.
struct Running
{
    std::unique_ptr<Platform> platform;
    Scene scene;
};

int Finish(Running& run, int code)
{
    Application::Shutdown();
    run.scene.Clear();
    Audio::Shutdown();
    Scene::SetActive(nullptr);
    Renderer::SetCurrent(nullptr);
    run.platform.reset();
    Log::Info("Tessel quit with code " + std::to_string(code));
    return code;
}

void RunFrame(Platform& platform, float dt)
{
    platform.PumpEvents();
    Renderer* r = platform.renderer();
    if (r) r->BeginFrame(AppShell::BackgroundColor());
    FrameLoop::Instance().Step(dt);
    if (r) r->EndFrame();
    // Sound is for players and waits until the first frame is on screen; headless runs keep the silent
    // backend, which still tracks what plays.
    platform.StartAudio();
}
} // namespace

const Color& AppShell::BackgroundColor()
{
    static const Color c = Color::FromRGBA32(0x23, 0x1F, 0x4F);
    return c;
}

AppShell::AppShell(AppOptions options, const SceneCatalog& catalog)
    : _options(std::move(options)), _catalog(catalog)
{
}

int AppShell::Run()
{
    // The whole script is read first: a bad line stops the run before anything starts.
    std::vector<ScriptCommand> commands;
    if (!_options.script.empty())
    {
        auto parsed = ScriptParser::ParseFile(_options.script);
        if (!parsed.ok())
        {
            const std::string message = parsed.error->Message();
            Log::Error(message);
            std::fprintf(stderr, "%s\n", message.c_str());
            return ScriptRunner::kExitParseError;
        }
        commands = std::move(parsed.commands);
    }

    // Without --seed every launch deals differently; with it, runs repeat exactly.
    if (_options.seed)
        Random::InitState(*_options.seed);
    else
        Random::InitState((static_cast<uint64_t>(std::random_device{}()) << 32) ^
                          static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    SetContentRoot(_options.contentDir);
    OpenPreferences(_options.dataDir);

    // What frames need lives on the heap: in a browser the frames outlive this call.
    auto run = std::make_shared<Running>();
    if (_options.headless)
    {
        run->platform = std::make_unique<HeadlessPlatform>(
            _options.size.value_or(Vector2Int(AppOptions::kDefaultWidth, AppOptions::kDefaultHeight)));
        // A scripted device has both a mouse and a touch screen.
        Input::SetTouchSupported(true);
        Services::UseHeadless();
    }
    else
    {
        run->platform = WindowPlatform::Open(_options);
        if (!run->platform)
        {
            Application::Shutdown();
            return 2;
        }
        Services::UseDesktop();
    }
    if (!_options.language.empty()) Services::OverrideLanguage(_options.language);
    ConfigureLocalServices(_options);
    Platform& platform = *run->platform;
    Renderer::SetCurrent(platform.renderer());
    if (_options.safeArea) Screen::SetSafeAreaFromTopLeft(*_options.safeArea);
    Input::Install();

    Scene::SetActive(&run->scene);
    SceneContext context;
    context.level = _options.level;
    context.contentDir = _options.contentDir;
    context.screenSize = platform.windowSize();
    context.headless = _options.headless;
    context.developerKeys = _options.developerKeys;

    // Scripts run the same frames as play, at their own fixed step.
    Running* r = run.get();
    ScriptHost host;
    host.fixedDt = _options.fixedDt.value_or(1.0f / 60.0f);
    host.step = [r](float dt) { RunFrame(*r->platform, dt); };
    host.windowSize = [r] { return Vector2(r->platform->windowSize()); };
    host.resize = [r](int w, int h) { return r->platform->Resize({w, h}); };
    host.setPaused = [](bool paused)
    {
        if (paused) Input::ReleaseAll();
        Application::SetPaused(paused);
    };
    host.quitRequested = [] { return Application::quitRequested(); };

    if (!_catalog.Build(_options.scene, context)) return Finish(*run, 2);
    if (!_options.script.empty())
    {
        FramePacer pacer;
        host.step = [&](float dt)
        {
            RunFrame(platform, dt);
            // In a window the script plays at the frame rate, so it can be watched.
            if (!platform.headless()) pacer.Tick();
        };
        ScriptRunner runner(std::move(commands), host);
        return Finish(*run, runner.Run());
    }
    platform.OfferScripts(host);
    const std::optional<float> fixedDt = _options.fixedDt;
    MainLoop::Run([run, fixedDt](float dt) { RunFrame(*run->platform, fixedDt.value_or(dt)); },
                  [run] { Finish(*run, 0); });
    return 0;
}
} // namespace engine
