#include "engine/platform/SdlPlatform.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/VideoStartEnvironment.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>

namespace engine
{
struct SdlPlatform::Impl
{
    bool sdl = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<EventPump> pump;
    bool audioAsked = false;
    int framesPumped = 0;
    bool padsTried = false;
    bool pads = false; // the game controller subsystem is ours to quit
};

Vector2Int SdlPlatform::FitToDesktop(Vector2Int wanted, Vector2Int usable)
{
    if (usable.x <= 0 || usable.y <= 0) return wanted;
    Vector2Int size = wanted;
    // Halving keeps the pixels crisp: 1080 x 1920 becomes 540 x 960 on a 1080p desktop.
    // Room is left for the window's title bar.
    constexpr int kDecoration = 40;
    while ((size.x > usable.x || size.y + kDecoration > usable.y) && size.x > 120 && size.y > 120)
        size /= 2;
    return size;
}

bool SdlPlatform::GpuFound()
{
    // Asking GL itself would load the driver, which is the cost this check avoids. Mesa's switch to its
    // software rasteriser counts as no GPU.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return false;
#if defined(__linux__)
    // A GPU driver on Linux exposes a render node; without one GL runs on the CPU.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

SdlPlatform::SdlPlatform(std::optional<Vector2Int> windowSize, RendererChoice renderer)
    : _impl(std::make_unique<Impl>())
{
    // Touches are read as touches; no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    {
        const VideoStartEnvironment environment;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
            return;
        }
    }
    _impl->sdl = true;
    // Nothing here takes text: no input method, no text events.
    SDL_StopTextInput();

    Vector2Int size = windowSize.value_or(Vector2Int(AppOptions::kDefaultWidth, AppOptions::kDefaultHeight));
    if (!windowSize)
    {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitToDesktop(size, {usable.w, usable.h});
    }
    _impl->window = SDL_CreateWindow("Tessel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_impl->window)
    {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    const bool accelerated =
        renderer == RendererChoice::Accelerated || (renderer == RendererChoice::Auto && GpuFound());
    if (accelerated)
    {
        _impl->sdlRenderer =
            SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_impl->sdlRenderer)
            Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
    }
    if (!_impl->sdlRenderer)
    {
        // Without this SDL backs the window's surface with a GL texture, and so loads GL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _impl->sdlRenderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_impl->sdlRenderer)
    {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    _impl->renderer = std::make_unique<SdlRenderer>(_impl->sdlRenderer);
    _impl->pump = std::make_unique<EventPump>(_impl->window, _impl->sdlRenderer);

    const Vector2Int out = this->windowSize();
    float dpi = 96.0f;
    if (float ddpi = 0;
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_impl->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi = ddpi;
    Screen::SetSize(out.x, out.y, dpi);
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    Input::SetMousePresent(true);
}

SdlPlatform::~SdlPlatform()
{
    _impl->pump.reset();
    _impl->renderer.reset();
    if (_impl->sdlRenderer) SDL_DestroyRenderer(_impl->sdlRenderer);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    if (_impl->pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (_impl->sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::ok() const
{
    return _impl->renderer != nullptr;
}

void SdlPlatform::PumpEvents()
{
    // Pads are looked for once the first frame is on screen: finding them (udev, every joystick device)
    // would hold it back. The pads found announce themselves as added, as they would at start.
    if (_impl->sdl && !_impl->padsTried && ++_impl->framesPumped > 1)
    {
        _impl->padsTried = true;
        _impl->pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!_impl->pads) Log::Warning(std::string("no gamepads: ") + SDL_GetError());
    }
    if (_impl->pump) _impl->pump->Poll();
}

void SdlPlatform::StartAudio()
{
    if (_impl->audioAsked) return;
    _impl->audioAsked = true;
    Audio::UseDeviceInBackground();
}

Renderer* SdlPlatform::renderer() const
{
    return _impl->renderer.get();
}

Vector2Int SdlPlatform::windowSize() const
{
    int w = 0, h = 0;
    if (_impl->sdlRenderer && SDL_GetRendererOutputSize(_impl->sdlRenderer, &w, &h) == 0) return {w, h};
    return {Screen::width(), Screen::height()};
}

bool SdlPlatform::Resize(Vector2Int size)
{
    if (!_impl->window || size.x <= 0 || size.y <= 0) return false;
    SDL_SetWindowSize(_impl->window, size.x, size.y);
    // The window manager may refuse or round; the screen takes what the window got.
    const Vector2Int out = windowSize();
    Screen::SetSize(out.x, out.y, Screen::dpi());
    return true;
}
} // namespace engine
