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
#include "engine/platform/SceneCatalog.h"
#include "engine/platform/SdlPlatform.h"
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
    if (!contentDir.empty())
    {
        AssetDatabase::SetContentRoot(contentDir);
        return;
    }
    if (char* base = SDL_GetBasePath())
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

void RunFrame(Platform& platform, float dt, bool& audioAsked)
{
    platform.PumpEvents();
    Renderer* r = platform.renderer();
    if (r) r->BeginFrame(AppShell::BackgroundColor());
    FrameLoop::Instance().Step(dt);
    if (r) r->EndFrame();
    // Sound is for players and waits until the first frame is on screen; headless runs keep the silent
    // backend, which still tracks what plays.
    if (!platform.headless() && !audioAsked)
    {
        audioAsked = true;
        Audio::UseDeviceInBackground();
    }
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

    std::unique_ptr<Platform> platform;
    if (_options.headless)
    {
        platform = std::make_unique<HeadlessPlatform>(
            _options.size.value_or(Vector2Int(AppOptions::kDefaultWidth, AppOptions::kDefaultHeight)));
        // A scripted device has both a mouse and a touch screen.
        Input::SetTouchSupported(true);
        Services::UseHeadless();
    }
    else
    {
        auto window = std::make_unique<SdlPlatform>(_options.size, _options.renderer);
        if (!window->ok())
        {
            Application::Shutdown();
            return 2;
        }
        platform = std::move(window);
        Services::UseDesktop();
    }
    if (!_options.language.empty()) Services::OverrideLanguage(_options.language);
    ConfigureLocalServices(_options);
    Renderer::SetCurrent(platform->renderer());
    if (_options.safeArea) Screen::SetSafeAreaFromTopLeft(*_options.safeArea);
    Input::Install();

    Scene scene;
    Scene::SetActive(&scene);
    SceneContext context;
    context.level = _options.level;
    context.contentDir = _options.contentDir;
    context.screenSize = platform->windowSize();
    context.headless = _options.headless;
    context.developerKeys = _options.developerKeys;

    int code = 0;
    bool audioAsked = false;
    if (!_catalog.Build(_options.scene, context))
    {
        code = 2;
    }
    else if (!_options.script.empty())
    {
        FramePacer pacer;
        ScriptHost host;
        host.fixedDt = _options.fixedDt.value_or(1.0f / 60.0f);
        host.step = [&](float dt)
        {
            RunFrame(*platform, dt, audioAsked);
            // In a window the script plays at the frame rate, so it can be watched.
            if (!platform->headless()) pacer.Tick();
        };
        host.windowSize = [&] { return Vector2(platform->windowSize()); };
        host.resize = [&](int w, int h) { return platform->Resize({w, h}); };
        host.setPaused = [](bool paused)
        {
            if (paused) Input::ReleaseAll();
            Application::SetPaused(paused);
        };
        host.quitRequested = [] { return Application::quitRequested(); };
        ScriptRunner runner(std::move(commands), host);
        code = runner.Run();
    }
    else
    {
        FramePacer pacer;
        float dt = 1.0f / static_cast<float>(std::max(1, FrameLoop::targetFrameRate()));
        while (!Application::quitRequested())
        {
            RunFrame(*platform, _options.fixedDt.value_or(dt), audioAsked);
            dt = pacer.Tick();
        }
    }

    Application::Shutdown();
    scene.Clear();
    Audio::Shutdown();
    Scene::SetActive(nullptr);
    Renderer::SetCurrent(nullptr);
    platform.reset();
    Log::Info("Tessel quit with code " + std::to_string(code));
    return code;
}
} // namespace engine
