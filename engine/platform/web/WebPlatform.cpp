#include "engine/platform/web/WebPlatform.h"
#include "engine/audio/Audio.h"
#include "engine/automation/SceneDump.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include <SDL.h>
#include <array>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <optional>

// clang-format off
// 0 the pixel ratio, 1-4 the insets (top, right, bottom, left, in CSS pixels), 5 the back presses,
// 6 whether the player has touched the page yet, 7 the canvas's width in CSS pixels (WebPlatform.js).
EM_JS(double, PageNumber, (int which), { return Module.tesselPage ? Module.tesselPage(which) : 0; });
// Asked on a canvas of its own, so the game's canvas gets its first context from SDL.
EM_JS(int, PageHasWebGl, (), {
    try {
        var gl = document.createElement('canvas').getContext('webgl');
        if (!gl) return 0;
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, CopyToStorage, (), { if (Module.tesselSync) Module.tesselSync(); });
// clang-format on

namespace engine
{
namespace
{
// The page this program runs in; the page's calls reach it through the exported functions below.
WebPlatform* g_page = nullptr;

// Decided before the window exists. SDL's software renderer draws into a surface of CSS pixels, which a
// canvas sized in device pixels would show in its top-left corner only: drawing in software, the canvas
// keeps CSS pixels and the page scales it.
RendererChoice PrepareCanvas(RendererChoice wanted)
{
    // Asked for WebGL on a page without it, the window would fall back to software on the wrong canvas.
    const RendererChoice choice = wanted == RendererChoice::Software || !PageHasWebGl()
                                      ? RendererChoice::Software
                                      : RendererChoice::Accelerated;
    if (wanted == RendererChoice::Accelerated && choice == RendererChoice::Software)
        Log::Warning("no WebGL on this page, drawing in software");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, choice == RendererChoice::Software ? "1" : "0");
    return choice;
}
} // namespace

struct WebPlatform::State
{
    std::optional<ScriptHost> host;
    int backSeen = 0;
    bool backHeld = false;
    bool audioAsked = false;
    std::array<double, 4> insets{};
    Vector2Int insetsFor{0, 0};
};

WebPlatform::WebPlatform(RendererChoice renderer)
    : SdlPlatform(std::nullopt, PrepareCanvas(renderer)), _state(std::make_unique<State>())
{
    g_page = this;
    // Everything a save writes is copied to the browser's storage at once, so a closed tab loses nothing
    // that was saved.
    PlayerPrefs::OnSaved(
        []
        {
            EM_ASM({
                if (Module.tesselSync) Module.tesselSync();
            });
        });
    _state->backSeen = static_cast<int>(PageNumber(5));
}

WebPlatform::~WebPlatform()
{
    PlayerPrefs::OnSaved({});
    if (g_page == this) g_page = nullptr;
}

void WebPlatform::PumpEvents()
{
    SdlPlatform::PumpEvents();
    State& s = *_state;
    const Vector2Int size = windowSize();
    // The canvas's pixels per CSS pixel: the device's ratio with WebGL, 1 in software.
    const double cssWidth = PageNumber(7);
    const double ratio = cssWidth > 0 ? size.x / cssWidth : PageNumber(0);
    if (ratio > 0 && Screen::dpi() != static_cast<float>(96.0 * ratio))
        Screen::SetSize(size.x, size.y, static_cast<float>(96.0 * ratio));

    // The browser's back action is the back key: pressed for one frame, released the next.
    if (s.backHeld)
    {
        Input::PushKey(KeyCode::Escape, false);
        s.backHeld = false;
    }
    else if (const int back = static_cast<int>(PageNumber(5)); back > s.backSeen)
    {
        ++s.backSeen;
        Input::PushKey(KeyCode::Escape, true);
        s.backHeld = true;
    }

    // The insets are CSS pixels; the screen is the canvas's pixels.
    std::array<double, 4> insets{};
    for (int i = 0; i < 4; ++i)
        insets[static_cast<size_t>(i)] = PageNumber(1 + i) * (ratio > 0 ? ratio : 1.0);
    if (insets != s.insets || size.x != s.insetsFor.x || size.y != s.insetsFor.y)
    {
        s.insets = insets;
        s.insetsFor = size;
        const auto [top, right, bottom, left] = insets;
        Screen::SetSafeAreaFromTopLeft(Rect{static_cast<float>(left), static_cast<float>(top),
                                            static_cast<float>(size.x - left - right),
                                            static_cast<float>(size.y - top - bottom)});
    }
}

void WebPlatform::StartAudio()
{
    // Browsers let a page make sound only after the player has touched it.
    if (_state->audioAsked || PageNumber(6) == 0) return;
    _state->audioAsked = true;
    Audio::UseDevice();
}

void WebPlatform::OfferScripts(ScriptHost host)
{
    _state->host = std::move(host);
}

std::string WebPlatform::RunScript(std::string_view lines)
{
    auto parsed = ScriptParser::Parse(lines);
    if (!parsed.ok()) return nlohmann::json{{"error", parsed.error->Message()}}.dump();
    if (!_state->host) return nlohmann::json{{"error", "the game is not running"}}.dump();
    ScriptRunner runner(std::move(parsed.commands), *_state->host);
    const int code = runner.Run();
    Scene* scene = Scene::Active();
    if (!scene) return nlohmann::json{{"error", "no active scene"}}.dump();
    nlohmann::json dump;
    SceneDump::Build(*scene, _state->host->windowSize(), dump);
    dump["exitCode"] = code;
    return dump.dump();
}

void WebPlatform::SetHidden(bool hidden)
{
    if (hidden) Input::ReleaseAll();
    Application::SetPaused(hidden);
    // A hidden page may never be shown again: what the pause saved goes to storage now.
    if (hidden) PlayerPrefs::Save();
    if (!hidden)
        if (Renderer* r = Renderer::Current()) r->Invalidate();
}
} // namespace engine

extern "C"
{
    EMSCRIPTEN_KEEPALIVE const char* tessel_script(const char* lines)
    {
        static std::string answer;
        answer = engine::g_page ? engine::g_page->RunScript(lines ? lines : "")
                                : nlohmann::json{{"error", "the game is not running"}}.dump();
        return answer.c_str();
    }

    EMSCRIPTEN_KEEPALIVE void tessel_visibility(int hidden)
    {
        if (engine::g_page) engine::g_page->SetHidden(hidden != 0);
    }
}
